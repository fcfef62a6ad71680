// The anchor of the start-up benchmark: a bare Qt main window with a menu bar, built like the program, so that
// what the program adds to Qt's own start shows in the ratio.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

#include "startup_probe.h"

int main(int argc, char** argv) {
  bench::FirstPaint watcher;
  QApplication app(argc, argv);
  QMainWindow window;
  window.menuBar()->addMenu(QStringLiteral("File"));
  window.resize(800, 600);
  window.installEventFilter(&watcher);
  window.show();
  return app.exec();
}
