// Copies one file or folder tree through the Copy window as the user runs it (offscreen): the request, the
// start, both bars and message handling included. Prints the seconds from the start to the window's close.
// Usage: copy_bench SOURCE TARGET-FOLDER   (the copy is TARGET-FOLDER/<name of SOURCE>)
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>

#include "core/settings_records.h"
#include "panels/copy_window.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: copy_bench SOURCE TARGET-FOLDER\n");
    return 2;
  }
  const QFileInfo source(QString::fromLocal8Bit(argv[1]));
  tulm::SetupRecord setup{};
  tulm::CopyWindow window(setup);
  int failures = 0;
  window.setErrorReporter([&](const QString&, const QString& text) {
    std::fprintf(stderr, "%s\n", qPrintable(text));
    ++failures;
  });
  window.requestCopy(source.absolutePath(), {source.fileName()}, QString::fromLocal8Bit(argv[2]));
  QElapsedTimer timer;
  timer.start();
  window.yesClick();
  std::printf("%.3f\n", timer.nsecsElapsed() / 1e9);
  return failures == 0 ? 0 : 1;
}
