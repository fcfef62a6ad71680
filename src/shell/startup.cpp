#include "shell/startup.h"

#include <QApplication>
#include <QFont>
#include <QMessageBox>

#include "panels/copy_window.h"
#include "shell/hint_timing.h"
#include "shell/main_window.h"
#include "shell/termination_signals.h"
#include "shell/window_set.h"
#include "viewers/auto_open_dialog.h"
#include "viewers/viewer_attachment.h"

namespace tulm {

void installFontSubstitutions() {
  // The records keep the font names of their original platform; these are the metric-close fonts here.
  QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "DejaVu Sans"});
  QFont::insertSubstitutions("Arial", {"Liberation Sans", "DejaVu Sans"});
  QFont::insertSubstitutions("Verdana", {"DejaVu Sans", "Liberation Sans"});
  QFont::insertSubstitutions("Tahoma", {"DejaVu Sans", "Liberation Sans"});
  QFont::insertSubstitutions("Small Fonts", {"DejaVu Sans", "Liberation Sans"});
  QFont::insertSubstitutions("Courier New", {"Liberation Mono", "DejaVu Sans Mono"});
}

Program::Program() = default;
Program::~Program() = default;

std::unique_ptr<Program> startProgram(const QStringList& arguments) {
  QCoreApplication::setApplicationName("Tulm commander 2.0");
  installFontSubstitutions();
  auto program = std::make_unique<Program>();
  program->mainWindow = std::make_unique<MainWindow>(arguments);
  program->windows = std::make_unique<WindowSet>(*program->mainWindow);
  program->viewer = attachViewer(*program->mainWindow, program->windows->autoOpen().lists());
  // A file about to be deleted while the player holds it is asked about, and the player let go of it.
  MainPlayer* player = program->viewer->player.get();
  ViewerEngine* engine = program->viewer->engine.get();
  program->windows->copyWindow().setPlayer([player] { return player->exists() ? player->fileName() : QString(); },
                                           [engine] { engine->open("999", {}, {}, {}, ForceKind::None, true); });
  // The language and then the skin are spread over all windows here, once every window exists.
  if (!arguments.isEmpty()) program->mainWindow->setFirstActivationPending(true);
  return program;
}

int runProgram(QApplication& app) {
  QStringList arguments = app.arguments();
  arguments.removeFirst();
  installHintTiming(app);
  std::unique_ptr<Program> program = startProgram(arguments);
  closeOnTerminationSignals(program->mainWindow.get());
  QApplication::setQuitOnLastWindowClosed(false);
  program->mainWindow->show();
  // Without a window manager nobody activates the window, and the first activation opens the file the
  // program was started with; ask for it ourselves.
  program->mainWindow->raise();
  program->mainWindow->activateWindow();
  try {
    return app.exec();
  } catch (const std::exception& e) {
    QMessageBox::critical(nullptr, QCoreApplication::applicationName(), QString::fromLocal8Bit(e.what()));
    return 1;
  }
}

}  // namespace tulm
