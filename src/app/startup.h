// The program's start-up order: main window, the modules, every other window, then the message loop.
#pragma once

#include <QStringList>
#include <memory>

#include "ui/program.h"

class QApplication;

namespace tulm {

class MainWindow;
struct ViewerAttachment;

// Substitutes the font names the records keep by metric-close fonts installed here.
void installFontSubstitutions();

// Everything the running program consists of, built in start-up order.
struct RunningProgram {
  RunningProgram();
  // The modules' parts go first (no controller outlives the widgets it watches), then the main window with
  // every window it owns, then the records and registries.
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  Program program;
  std::unique_ptr<MainWindow> mainWindow;
  // The viewer on the main window (kept by the program's parts).
  ViewerAttachment* viewer = nullptr;
  QWidget* window(int classNumber) { return program.windows().window(classNumber); }
};
std::unique_ptr<RunningProgram> startProgram(const QStringList& arguments);

// main(): builds the program, shows it and runs the message loop.
int runProgram(QApplication& app);

}  // namespace tulm
