// Copies one file or folder tree through the Copy window as the user runs it (offscreen): the request, the
// start, both bars and message handling included. Prints the longest time the window's thread did not get
// to a 1 ms timer during the copy (a stall, in ms), then the seconds from the start to the window's close.
// Usage: copy_bench SOURCE TARGET-FOLDER   (the copy is TARGET-FOLDER/<name of SOURCE>)
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>
#include <algorithm>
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
  QElapsedTimer timer, sinceTick;
  qint64 stall = 0;
  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  tick.setInterval(1);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    stall = std::max(stall, sinceTick.nsecsElapsed());
    sinceTick.restart();
  });
  timer.start();
  sinceTick.start();
  tick.start();
  window.yesClick();
  stall = std::max(stall, sinceTick.nsecsElapsed());
  std::printf("stall-ms %.1f\n%.3f\n", stall / 1e6, timer.nsecsElapsed() / 1e9);
  return failures == 0 ? 0 : 1;
}
