// Program entry: the answers given without a window, the program folder, start-up order, then the message loop.
#include <QGuiApplication>

#include "app/early_answers.h"
#include "app/guarded_application.h"
#include "app/startup.h"
#include "core/program_folder.h"

int main(int argc, char** argv) {
  if (const std::optional<int> exitCode = tulm::answerBeforeStart(argc, argv)) return *exitCode;
  tulm::GuardedApplication app(argc, argv);
  // Ties the window to the menu entry (its icon and name) on Wayland.
  QGuiApplication::setDesktopFileName("tulmcommander");
  tulm::prepareProgramFolder();
  return tulm::runProgram(app);
}
