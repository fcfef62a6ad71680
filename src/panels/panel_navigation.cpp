#include "panels/panel_navigation.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QMouseEvent>

#include "core/settings_records.h"
#include "panels/file_panel.h"
#include "panels/folder_list.h"
#include "panels/folder_listing.h"
#include "panels/folder_model.h"
#include "panels/panel_pair.h"
#include "platform/file_operations.h"

namespace tulm {

PanelNavigation::PanelNavigation(PanelPair& pair, QObject* parent) : QObject(parent), pair_(pair) {
  setObjectName("panelNavigation");
}

void PanelNavigation::attach() {
  for (int side : {1, 2}) {
    FilePanel* p = pair_.panel(side);
    if (!p) continue;
    p->list()->viewport()->installEventFilter(this);
    p->upRow()->installEventFilter(this);
    p->upRow()->viewport()->installEventFilter(this);
    connect(p, &FilePanel::openRequested, this, [this, p] { listOpen(*p); });
    connect(p, &FilePanel::upButtonClicked, this, [this, p] { upClick(*p); });
  }
}

FilePanel* PanelNavigation::panelOf(QObject* control) const {
  for (int side : {1, 2}) {
    FilePanel* p = pair_.panel(side);
    if (p && (control == p->list()->viewport() || control == p->upRow() || control == p->upRow()->viewport())) return p;
  }
  return nullptr;
}

bool PanelNavigation::eventFilter(QObject* watched, QEvent* event) {
  FilePanel* p = panelOf(watched);
  if (!p) return false;
  const bool onUpRow = watched != p->list()->viewport();
  switch (event->type()) {
    case QEvent::MouseButtonDblClick:
      if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) break;
      if (onUpRow)
        goToParent(*p);
      else
        listDblClick(*p);
      return true;
    case QEvent::MouseButtonRelease:
      if (onUpRow) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) listupClick(*p);
      } else {
        listMouseUp(*p);
      }
      break;
    default:
      break;
  }
  return false;
}

bool PanelNavigation::hotTrack(const FilePanel& p) const { return p.lang().hot_track_off != 1; }

bool PanelNavigation::listOpen(FilePanel& p, OpenAs as) {
  const int row = p.list()->focusedRow();
  if (row < 0) return false;
  FolderModel* m = p.model();
  const QString path = m->filePath(row);
  auto column = [&](int c) { return m->data(m->index(row, c)).toString(); };
  if (QFileInfo(path).suffix().toUpper() == "EXS" && !m->item(row).folder) {
    if (installSkin_) installSkin_(path);
    return true;
  }
  if (openFile_)
    openFile_(path, column(FolderModel::kSize), column(FolderModel::kType), column(FolderModel::kModified), as);
  return true;
}

void PanelNavigation::enterFolder(FilePanel& p, const QString& folder) {
  // A folder on a volume that does not answer is entered all the same: its panel says "reading..." while the
  // rest of the window works, and goes back to the root if it turns out not to be a folder.
  if (isFolderWithin(folder, kLookWaitMs).value_or(true)) p.setRoot(folder);
}

void PanelNavigation::listDblClick(FilePanel& p) {
  const int row = p.list()->focusedRow();
  if (row < 0) return;
  const PanelItem& item = p.model()->item(row);
  const QString path = p.model()->filePath(row);
  if (item.folder) {
    enterFolder(p, path);
    return;
  }
  if (!hotTrack(p))
    listOpen(p);
  else if (shellOpen_)
    shellOpen_(path, QFileInfo(path).absolutePath());
}

void PanelNavigation::listupClick(FilePanel& p) {
  pair_.restartDriveTimer();
  pair_.setSortSwitch(p.index());
  if (!p.list()->window()->isVisible()) return;
  pair_.setActivePanel(p.index());
  if (FilePanel* other = pair_.other(&p)) other->upRow()->clearSelection();
  if (p.list()->selectedRows().size() > 1) p.refresh();
  p.list()->selectRow(-1);
  p.showRememberedFolder();
  pair_.setheader();
}

void PanelNavigation::goToParent(FilePanel& p) {
  if (pair_.isDriveRoot(p.root())) return;
  const QString parent = QFileInfo(p.root()).absolutePath();
  // The watcher notices the shorter path and selects the folder just left.
  p.setRoot(parent);
}

void PanelNavigation::upClick(FilePanel& p) {
  const QString root = volumeRootOf(p.root(), [this] {
    QStringList roots;
    for (const platform::Volume& v : pair_.volumes()) roots << v.rootPath;
    return roots;
  }());
  const QString target = root.isEmpty() ? "/" : root;
  if (target == p.root())
    p.refresh();
  else
    p.setRoot(target);
  p.listClick();
}

void PanelNavigation::listMouseUp(FilePanel& p) {
  for (int side : {1, 2})
    if (FilePanel* q = pair_.panel(side)) q->upRow()->clearSelection();
  p.showRememberedFolder();
}

}  // namespace tulm
