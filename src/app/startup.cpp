#include "app/startup.h"

#include <QApplication>
#include <QFont>
#include <QImageReader>
#include <QThreadPool>

#include "app/guarded_application.h"
#include "app/termination_signals.h"
#include "app/viewer_attachment.h"
#include "appearance/appearance_module.h"
#include "comm/comm_module.h"
#include "core/startup_marks.h"
#include "image/image_module.h"
#include "media/media_module.h"
#include "media/wave_sound.h"
#include "panels/command_line.h"
#include "panels/copy_window.h"
#include "panels/favourite_module.h"
#include "panels/file_operation_requests.h"
#include "panels/listing_worker.h"
#include "panels/panel_keys.h"
#include "panels/panel_pair.h"
#include "panels/panels_module.h"
#include "shell/main_window.h"
#include "text/text_module.h"
#include "tools/tools_module.h"
#include "ui/hint_timing.h"
#include "ui/message_window.h"
#include "viewers/auto_open_dialog.h"
#include "viewers/viewer_extensions.h"
#include "viewers/viewers_module.h"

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

RunningProgram::RunningProgram() = default;

RunningProgram::~RunningProgram() {
  program.releaseParts();
  mainWindow.reset();
}

namespace {

// The first image read asks every image plugin whether it reads the format, and loading them costs milliseconds
// and the loader's locks. Nothing the first frame shows is read from an image file, so a worker loads them once
// the other windows exist, before the user opens a picture (Qt's plugin loader is locked and hands its plugins
// to the main thread).
void loadImagePluginsAhead() {
  QThreadPool::globalInstance()->start([] { QImageReader::supportedImageFormats(); });
}

// The viewer on the main window, and the language and skin of everything the first paint shows.
void prepareFirstPaint(RunningProgram& running) {
  MainWindow& main = *running.mainWindow;
  Program& program = running.program;
  // The viewer reads the auto-open lists from the start; their window is made ahead of the others.
  auto* lists = qobject_cast<AutoOpenDialog*>(program.windows().createAhead(16, main));
  ViewerAttachment& viewer = program.keep(attachViewer(main, lists->lists()));
  running.viewer = &viewer;
  markStartup("viewer attached");
  // The options dialog sets the preview delay of the viewer.
  program.provide(*viewer.engine);
  viewer.engine->addSkinPictures(program.themes());
  viewer.engine->addTexts(program.themes());
  if (auto* themes = program.find<ThemeSpread>()) themes->spread();
}

// What ties the modules to the main frame once every window exists: the Copy window's background progress, the
// command line's RM and MD, the content tiers' parts of the viewer.
void connectModulesToMainWindow(RunningProgram& running) {
  MainWindow& main = *running.mainWindow;
  Program& program = running.program;
  auto* copy = program.windows().get<CopyWindow>(9);
  QObject::connect(copy, &CopyWindow::backgroundChanged, &main, &MainWindow::showCopyProgress);
  QObject::connect(copy, &CopyWindow::overallProgressChanged, &main, &MainWindow::followCopyProgress);
  QObject::connect(&main, &MainWindow::copyBoxClicked, copy, &CopyWindow::copy_boxClick);
  auto& requests = program.need<FileOperationRequests>();
  QObject::connect(&main, &MainWindow::removeRequested, &requests, &FileOperationRequests::removeEntry);
  QObject::connect(&main, &MainWindow::makeFolderRequested, &requests,
                   [&requests](int side, const QString& name) { requests.makeFolderNamed(side, name); });

  // The content tiers add their kinds, toolbars and menus to the engine; the last step spreads language and
  // skin over them and over the windows.
  program.need<ViewerExtensions>().attachAll(*running.viewer->engine);

  // The "e." words the modules registered join the main window's own.
  for (const auto& command : program.commands().lineCommands())
    main.commands().setProgramCommand(command.word, command.action);
}

}  // namespace

std::unique_ptr<RunningProgram> startProgram(const QStringList& arguments, OtherWindows when) {
  QCoreApplication::setApplicationName("Tulm commander 2.0");
  installFontSubstitutions();
  media::installWaveSound();
  auto running = std::make_unique<RunningProgram>();
  Program& program = running->program;
  running->mainWindow = std::make_unique<MainWindow>(program, arguments);
  markStartup("main window built");
  MainWindow& main = *running->mainWindow;
  program.provide(main.panelPair());
  program.provide(main.panelKeys());

  // The program's own window, then every module in the order of the tiers; each registers its windows,
  // commands and themed parts.
  program.windows().add(2, [&program](QWidget& owner) { return new MessageWindow(program.setup(), &owner); });
  installPanels(program);
  installFavourites(program);
  installViewers(program);
  installImage(program);
  installText(program);
  installMedia(program);
  installComm(program);
  installTools(program);
  installAppearance(program);
  markStartup("modules installed");
  prepareFirstPaint(*running);
  markStartup("language and skin spread");

  // Every other window once, in class-number order, each owned by the main window for the whole run; then
  // their ties to the main window.
  RunningProgram* owner = running.get();
  program.windows().whenCreated([owner] { connectModulesToMainWindow(*owner); });
  program.windows().whenCreated(loadImagePluginsAhead);
  if (!arguments.isEmpty()) {
    // The file the program was started with is shown at the first activation, by the viewer with all its parts.
    program.windows().createAll(main);
    main.setFirstActivationPending(true);
  } else if (when == OtherWindows::AfterFirstPaint) {
    // The user sees the main window first. A command run before the windows exist (a key, a menu entry) has
    // them made at once.
    program.windows().createAfterFirstPaint(main);
    program.commands().setBeforeFirstUse([&program] {
      if (QWidget* shown = program.mainWindow()) program.windows().createAll(*shown);
    });
  } else {
    program.windows().createAll(main);
  }
  return running;
}

int runProgram(QApplication& app) {
  QStringList arguments = app.arguments();
  arguments.removeFirst();
  installHintTiming(app);
  // A termination request during the start is kept and closes the window (writing the settings) once it exists.
  catchTerminationSignals();
  std::unique_ptr<RunningProgram> program = startProgram(arguments, OtherWindows::AfterFirstPaint);
  closeOnTerminationSignals(program->mainWindow.get());
  QApplication::setQuitOnLastWindowClosed(false);
  program->mainWindow->show();
  // Without a window manager nobody activates the window, and the first activation opens the file the
  // program was started with; ask for it ourselves.
  program->mainWindow->raise();
  program->mainWindow->activateWindow();
  int code = 1;
  try {
    code = app.exec();
  } catch (...) {
    // The application object catches what event handlers throw; this is what got past it. The settings are
    // still written before the program ends.
    reportEscapedException("the message loop ended");
    deliverGuarded([&] {
      program->mainWindow->close();
      return true;
    });
  }
  finishListingWork(2000);
  return code;
}

}  // namespace tulm
