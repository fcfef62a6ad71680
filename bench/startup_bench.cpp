// Start-up to first paint: builds the whole program as main() does, shows it, and prints the milliseconds from
// the exec to the main window's first paint, the idle resident memory and the shared objects mapped (see
// startup_probe.h). One start per process; bench/startup_bench.sh repeats it against startup_bare.
#include <QApplication>

#include "app/startup.h"
#include "core/program_folder.h"
#include "core/startup_marks.h"
#include "shell/main_window.h"
#include "startup_probe.h"

int main(int argc, char** argv) {
  bench::FirstPaint watcher;
  tulm::markStartup("main()");
  QApplication app(argc, argv);
  tulm::markStartup("application object");
  tulm::prepareProgramFolder();
  auto program = tulm::startProgram({}, tulm::OtherWindows::AfterFirstPaint);
  program->mainWindow->installEventFilter(&watcher);
  program->mainWindow->show();
  tulm::markStartup("shown");
  return app.exec();
}
