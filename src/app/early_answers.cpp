#include "app/early_answers.h"

#include <cstdio>

namespace tulm {

namespace {

const char kUsage[] =
    "Usage: tulmcommander [FILE]\n"
    "Tulm commander 2: a two-panel file manager with a viewer for pictures, texts and media.\n"
    "FILE, when given, is opened in the viewer once the window is up.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "  -v, --version  show the version and exit\n"
    "\n"
    "Settings, skins and languages live in the program folder: the folder TULM_HOME names, else the\n"
    "program's own folder when it can be written, else $XDG_DATA_HOME/tulmcommander\n"
    "(~/.local/share/tulmcommander), made on first start.\n"
    "Without a screen: QT_QPA_PLATFORM=offscreen tulmcommander\n";

}  // namespace

std::optional<EarlyAnswer> earlyAnswer(const QStringList& arguments, const SessionEnvironment& environment) {
  for (const QString& argument : arguments) {
    if (argument == "--") break;
    if (argument == "-h" || argument == "--help") return EarlyAnswer{0, kUsage};
    if (argument == "-v" || argument == "--version")
      return EarlyAnswer{0, QStringLiteral("tulmcommander " TULM_VERSION "\n")};
  }
  const bool platformChosen =
      !environment.qpaPlatform.isEmpty() || arguments.contains("-platform") || arguments.contains("--platform");
  if (!platformChosen && environment.display.isEmpty() && environment.waylandDisplay.isEmpty())
    return EarlyAnswer{1,
                       "tulmcommander needs a graphical session: neither DISPLAY nor WAYLAND_DISPLAY is set.\n"
                       "Start it from the desktop, or run it without a screen with\n"
                       "  QT_QPA_PLATFORM=offscreen tulmcommander\n",
                       true};
  return std::nullopt;
}

std::optional<int> answerBeforeStart(int argc, char** argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  const std::optional<EarlyAnswer> answer =
      earlyAnswer(arguments, {qEnvironmentVariable("QT_QPA_PLATFORM"), qEnvironmentVariable("DISPLAY"),
                              qEnvironmentVariable("WAYLAND_DISPLAY")});
  if (!answer) return std::nullopt;
  std::fputs(answer->text.toLocal8Bit().constData(), answer->toError ? stderr : stdout);
  return answer->exitCode;
}

}  // namespace tulm
