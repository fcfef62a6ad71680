// The program's start-up order: main window, the modules, the message loop, and every other window after the
// main window's first paint.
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
// When the windows beside the main window are made: before startProgram returns, or on the turn of the event
// loop after the main window's first paint (what the program does, so the user sees its window sooner), or
// at once when something asks for one of them first (window(), a command). Either way they are made by the same
// steps in the same order; a start with a file to show makes them at once, the viewer needs them all.
enum class OtherWindows { AtOnce, AfterFirstPaint };

// Builds the main window, the modules and, as `when` says, the other windows.
std::unique_ptr<RunningProgram> startProgram(const QStringList& arguments, OtherWindows when = OtherWindows::AtOnce);

// main(): builds the program, shows it and runs the message loop.
int runProgram(QApplication& app);

}  // namespace tulm
