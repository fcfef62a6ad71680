// What the program answers before it opens a window: --help, --version, and that it needs a graphical session.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace tulm {

struct EarlyAnswer {
  int exitCode = 0;
  QString text;
  bool toError = false;  // stderr rather than stdout
};

struct SessionEnvironment {
  QString qpaPlatform;     // QT_QPA_PLATFORM
  QString display;         // DISPLAY
  QString waylandDisplay;  // WAYLAND_DISPLAY
};

// arguments without the program name. Nothing when the program should start; anything else (a file to open,
// Qt's own options) is left to the start.
std::optional<EarlyAnswer> earlyAnswer(const QStringList& arguments, const SessionEnvironment& environment);

// earlyAnswer() for main(): prints the answer and gives the exit code, or nothing when the program starts.
std::optional<int> answerBeforeStart(int argc, char** argv);

}  // namespace tulm
