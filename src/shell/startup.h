// The program's start-up order: application, main window, the other windows, language, skin, message loop.
#pragma once

#include <QStringList>
#include <memory>

class QApplication;

namespace tulm {

class MainWindow;
class WindowSet;
struct ViewerAttachment;

// Substitutes the font names the records keep by metric-close fonts installed here.
void installFontSubstitutions();

// Everything the running program consists of, built in start-up order.
struct Program {
  Program();
  ~Program();
  // Members go down in reverse order: the viewer first, the main window last.
  std::unique_ptr<MainWindow> mainWindow;
  std::unique_ptr<WindowSet> windows;
  std::unique_ptr<ViewerAttachment> viewer;
};
std::unique_ptr<Program> startProgram(const QStringList& arguments);

// main(): builds the program, shows it and runs the message loop.
int runProgram(QApplication& app);

}  // namespace tulm
