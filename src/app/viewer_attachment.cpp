#include "app/viewer_attachment.h"

#include <QFileInfo>
#include <QListWidget>
#include <QSystemTrayIcon>

#include "image/library_image_loader.h"
#include "panels/file_panel.h"
#include "panels/folder_list.h"
#include "panels/folder_model.h"
#include "panels/panel_navigation.h"
#include "panels/panel_pair.h"
#include "shell/main_window.h"
#include "shell/shell_pictures.h"
#include "viewers/viewer_player.h"

namespace tulm {
namespace {

ForceKind forceOf(OpenAs as) {
  switch (as) {
    case OpenAs::Image:
      return ForceKind::Image;
    case OpenAs::Text:
      return ForceKind::Text;
    case OpenAs::Music:
      return ForceKind::Music;
    case OpenAs::ByExtension:
      break;
  }
  return ForceKind::None;
}

FilePanel* activePanel(MainWindow& w) {
  PanelPair* pair = &w.panelPair();
  return pair->panel(pair->activePanel() + 1);
}

// Points the active panel at the folder holding path and selects the path there.
void locate(MainWindow& w, const QString& path) {
  FilePanel* p = activePanel(w);
  if (!p) return;
  const QFileInfo info(path);
  p->setRoot(info.absolutePath());
  // The folder watcher would take the new folder on its next tick and put the cursor on "[..]"; let it now.
  p->watchTick();
  p->upRow()->clearSelection();
  p->list()->setFocus();
  const int row = p->list()->folderModel()->rowOf(info.fileName());
  p->list()->selectRow(row);
}

}  // namespace

std::unique_ptr<ViewerAttachment> attachViewer(MainWindow& w, ExtensionLists& lists) {
  auto a = std::make_unique<ViewerAttachment>();
  ViewerHost host;
  host.main = w.viewerArea();
  host.show = w.viewerDisplay();
  host.menu = w.windowBar();
  host.bottom = w.commandBar();
  host.setup = &w.setup();
  host.lang = &w.lang();
  host.panels = &w.panels();
  host.lists = &lists;
  MainWindow* win = &w;
  host.locateInActivePanel = [win](const QString& path) { locate(*win, path); };
  host.focusActivePanel = [win] {
    if (FilePanel* p = activePanel(*win)) p->list()->setFocus();
  };
  host.refreshDriveLabels = [win] { win->panelPair().showDriveSizes(); };
  host.repaintPanels = [win] {
    for (int side : {1, 2})
      if (FilePanel* p = win->panelPair().panel(side)) p->list()->viewport()->update();
  };
  host.setTrayPicture = [win](int picture) { win->setTrayPicture(picture); };
  host.resetTrayHint = [win] {
    if (QSystemTrayIcon* tray = win->trayIcon()) tray->setToolTip(win->title());
  };
  host.playingTrayHint = [win](const QString& name) {
    if (QSystemTrayIcon* tray = win->trayIcon())
      tray->setToolTip(name.isEmpty() ? win->title() : win->title() + " \n" + name);
  };
  host.setViewShare = [win](int share) { win->setViewShare(share); };
  host.isFullMode = [win] { return win->isFullMode(); };

  a->engine = std::make_unique<ViewerEngine>(host);
  a->engine->setImageLoader(libraryImageLoader());
  ViewerEngine* engine = a->engine.get();

  QObject::connect(&w, &MainWindow::openFileRequested, engine,
                   [engine](const QString& path, const QString& size, const QString& type, const QString& date,
                            OpenAs as) { engine->open(path, size, type, date, forceOf(as)); });
  QObject::connect(&w, &MainWindow::clearViewerRequested, engine,
                   [engine] { engine->open("999", {}, {}, {}, ForceKind::None, true); });
  // The file named on the program's command line is shown here, never handed back to the desktop.
  QObject::connect(&w, &MainWindow::commandLineFileRequested, engine,
                   [engine](const QString&) { engine->request().no_shell_open = true; });
  QObject::connect(&w, &MainWindow::releaseViewerObjects, engine, &ViewerEngine::releaseViewerObjects);
  QObject::connect(&w, &MainWindow::releasePlayer, engine, [engine] {
    if (ViewerPlayer* player = engine->player()) player->release();
    engine->setPlayerActive(false);
  });
  return a;
}

}  // namespace tulm
