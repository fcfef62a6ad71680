#include "panels/file_panel.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QTimer>

#include "core/settings_records.h"
#include "panels/drive_box.h"
#include "panels/folder_list.h"
#include "panels/folder_model.h"
#include "panels/panel_pair.h"
#include "panels/sort_bar.h"
#include "ui/color.h"
#include "ui/controls.h"
#include "ui/elided_label.h"

namespace tulm {

FilePanel::FilePanel(int side, PanelPair& pair, QWidget* panelHost, QWidget* barHost, SetupRecord& setup,
                     LangRecord& lang, QObject* parent)
    : QObject(parent), side_(side), panelHost_(panelHost), setup_(setup), lang_(lang) {
  const QString n = QString::number(side);
  setObjectName("panel" + n);
  pair_ = &pair;

  sortBar_ = new SortBar(side, panelHost);
  sortBar_->setGeometry(2, 0, panelHost->width() - 4, 14);
  connect(sortBar_, &SortBar::clicked, this, [this](SortBar::Field f) {
    if (f == SortBar::kName)
      nameClick();
    else if (f == SortBar::kExt)
      extClick();
    else if (f == SortBar::kSize)
      sizeClick();
    else
      sipkaClick();
  });

  upRow_ = new QListWidget(panelHost);
  upRow_->setObjectName("listup" + n);
  upRow_->addItem(" [..]");
  upRow_->setGeometry(2, 14, panelHost->width() - 4, 18);
  upRow_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  upRow_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  upRow_->setFrameShape(QFrame::NoFrame);
  upRow_->hide();

  list_ = new FolderList(panelHost);
  list_->setObjectName("list" + n);
  list_->move(2, 14);
  list_->viewport()->installEventFilter(this);

  driveBox_ = new DriveBox(barHost);
  driveBox_->setObjectName("drive" + n);
  driveBox_->setGeometry(0, 1, 60, 20);
  // A drive is chosen with the mouse; the keys stay with the list afterwards.
  driveBox_->setFocusPolicy(Qt::NoFocus);
  connect(driveBox_, &DriveBox::dropDown, this, &FilePanel::driveDropDown);
  connect(driveBox_, &QComboBox::activated, this, [this](int) { driveChange(); });

  driveSize_ = new QLabel(barHost);
  driveSize_->setObjectName("drive_size" + n);
  driveSize_->setGeometry(60, 1, 80, 20);
  driveSize_->setAlignment(Qt::AlignCenter);
  driveSize_->installEventFilter(this);

  pathFrame_ = new QWidget(barHost);
  pathFrame_->setObjectName(side == 1 ? "listhint01" : "listhint02");
  // The tool bar is 36 high: drive box and size field on top, the path bar under them.
  pathFrame_->setGeometry(0, 22, 200, 14);
  pathFrame_->installEventFilter(this);
  // A long path is cut in the middle, clear of the up button that lies over the bar's right end.
  auto* pathBar = new ui::ElidedLabel(pathFrame_);
  pathBar->setRightMargin(16);
  pathBar_ = pathBar;
  pathBar_->setObjectName("listhint" + n);
  pathBar_->setGeometry(1, 0, 198, 14);
  pathBar_->setIndent(3);
  pathBar_->installEventFilter(this);
  upButton_ = new QLabel(pathBar_);
  upButton_->setObjectName("up" + n);
  upButton_->setText("\\");
  upButton_->setAlignment(Qt::AlignCenter);
  upButton_->setGeometry(pathBar_->width() - 15, 0, 14, 14);
  upButton_->installEventFilter(this);

  pair_->add(this);
  ui::setTag(sortBar_, kNameAscending);
  ui::setTag(driveSize_, kMegabytes);
  fillDriveBox();
  applySetup();
  fill("/");
}

FilePanel* FilePanel::other() const { return pair_->other(this); }
FolderModel* FilePanel::model() const { return list_->folderModel(); }

void FilePanel::setRoot(const QString& folder) {
  // The first step to the file-system root is only a change of the shown path: nothing is read for it.
  if (root_ != "/") {
    root_ = "/";
    emit rootChanged(root_);
  }
  const QString target = folder == kNetworkRoot ? folder : QDir::cleanPath(folder.isEmpty() ? "/" : folder);
  const bool changed = target != root_;
  fill(target);
  if (changed) emit rootChanged(root_);
}

void FilePanel::refresh() { fill(root_); }

void FilePanel::fill(const QString& folder) {
  root_ = folder;
  std::vector<PanelItem> items;
  QString base = folder;
  if (folder == kNetworkRoot) {
    // The network list: the mounted network shares, each a folder named by its full path.
    base.clear();
    for (const auto& v : pair_->volumes())
      if (v.network) items.push_back(PanelItem::make(v.rootPath, true));
  } else {
    items = listFolder(folder).items;  // an unreadable folder lists empty under its own path
  }
  sortPanelItems(items, sortMode());
  model()->setItems(base, std::move(items));
}

QString FilePanel::focusedPath() const { return model()->filePath(list_->focusedRow()); }

QStringList FilePanel::selectedNames() const {
  QStringList out;
  for (int r : list_->selectedRows()) out.append(model()->item(r).name);
  return out;
}

bool FilePanel::upRowShown() const { return upRow_->isVisibleTo(panelHost_); }
bool FilePanel::isActive() const { return pair_->activePanel() == index(); }

void FilePanel::setActive(bool active) { pair_->setActivePanel(active ? index() : 1 - index()); }

void FilePanel::layoutPanel() {
  const int w = panelHost_->width() - 4;
  sortBar_->resize(w, sortBar_->height());
  if (upRowShown()) {
    upRow_->resize(w, upRow_->height());
    list_->setGeometry(list_->x(), upRow_->height() + 14, w, panelHost_->height() - upRow_->height() - 16);
  } else {
    list_->setGeometry(list_->x(), 14, w, panelHost_->height() - 16);
  }
}

void FilePanel::applySetup() {
  ui::setFontColor(driveSize_, setup_.drive_size_text_color);
  for (QWidget* w : {static_cast<QWidget*>(list_), static_cast<QWidget*>(upRow_)}) {
    ui::setFontColor(w, setup_.panel_text_color);
    ui::setColor(w, setup_.panel_color);
  }
  ui::setFontColor(driveBox_, setup_.drive_text_color);
  ui::setColor(driveBox_, setup_.drive_color);
  QFont f(text(setup_.panel_font_name));
  if (setup_.panel_font_size > 0) f.setPointSize(setup_.panel_font_size);
  list_->setFont(f);
  // Marked items take the accent of the active path bar, apart from the cursor's frame.
  list_->setMarkColors(ui::toQColor(setup_.active_path_color), ui::toQColor(setup_.active_path_text_color));
  ui::setColor(sortBar_->field(SortBar::kArrow), setup_.inactive_path_color);
  ui::setColor(pathFrame_, setup_.window_color);
  ui::setColor(upButton_, setup_.frame_color);
  ui::setFontColor(upButton_, ui::fontColor(driveSize_));
}

int FilePanel::sortMode() const { return ui::tag(sortBar_); }
void FilePanel::setSortMode(int mode) { ui::setTag(sortBar_, mode); }
int FilePanel::sizeUnit() const { return ui::tag(driveSize_); }

void FilePanel::sorte() {
  sortBar_->showMode(sortMode(), setup_.active_path_color, setup_.active_path_text_color, setup_.inactive_path_color,
                     setup_.inactive_path_text_color);
  pair_->setSortSwitch(index());
  // The list is read anew in the new order; the item the user was on stays the focused one.
  const int row = list_->focusedRow();
  const QString current = row >= 0 ? model()->item(row).name : QString();
  fill(root_);
  if (!current.isEmpty()) {
    const int again = model()->rowOf(current);
    if (again >= 0) {
      const QModelIndex idx = model()->index(again, 0);
      list_->selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
      list_->scrollTo(idx);
    }
  }
}

void FilePanel::nameClick() {
  setSortMode(sortModeAfterNameClick(sortMode()));
  sorte();
}
void FilePanel::extClick() {
  setSortMode(sortModeAfterExtClick(sortMode()));
  sorte();
}
void FilePanel::sizeClick() {
  setSortMode(sortModeAfterSizeClick(sortMode()));
  sorte();
}
void FilePanel::sipkaClick() {
  setSortMode(sortModeAfterArrowClick(sortMode()));
  sorte();
}

QWidget* FilePanel::window() const { return panelHost_->window(); }
bool FilePanel::windowShown() const { return window()->isVisible(); }

void FilePanel::selectUpRow() {
  upRow_->setFocus();
  upRow_->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
}

void FilePanel::listClick() {
  pair_->restartDriveTimer();
  pair_->setSortSwitch(index());
  emit listClicked();
  emit pair_->listClicked(side_);
  if (!windowShown()) return;
  if (list_->focusedRow() < 0) {
    if (model()->rowCount() > 0) list_->selectRow(0);
    return;
  }
  if (lang_.hot_track_off == 1) {
    emit playingFrameRedrawRequested();
  } else {
    emit openRequested();
    emit playingFrameTimerRestartRequested();
  }
  pair_->setActivePanel(index());
}

void FilePanel::showFolderInCommandLabel(const QString& path) {
  emit folderShown(path);
  pathBar_->setText(path);
  pathBar_->setToolTip(path);
}

void FilePanel::listhintClick() {
  if (isActive()) return;
  if (!list_->selectedRows().isEmpty())
    list_->setFocus();
  else if (upRowShown())
    upRow_->setFocus();
  listClick();
  if (FilePanel* o = other()) o->upRow()->clearSelection();
  showRememberedFolder();
  pair_->setActivePanel(index());
}

void FilePanel::showRememberedFolder() { emit folderShown(lastFolder_); }

static QString lastComponent(const QString& path) {
  if (path == "/" || path.isEmpty()) return {};
  const qsizetype cut = path.lastIndexOf('/');
  return cut < 0 ? path : path.mid(cut + 1);
}

void FilePanel::watchTick() {
  if (root_ == lastFolder_) return;
  const qsizetype oldLength = lastFolder_.size();
  const QString cameFrom = lastComponent(lastFolder_);
  lastFolder_ = root_;
  showFolderInCommandLabel(root_);
  selectDriveOf(root_);
  const int rows = model()->rowCount();
  const bool wentUp = root_.size() < oldLength;
  if (!pair_->isDriveRoot(root_)) {
    if (!upRowShown()) {
      upRow_->show();
      layoutPanel();
    }
    if (!wentUp || rows == 0) {
      list_->selectionModel()->clear();
      selectUpRow();
    } else {
      upRow_->clearSelection();
      list_->setFocus();
      const int row = model()->rowOf(cameFrom);
      list_->selectRow(row >= 0 ? row : 0);
    }
  } else {
    if (upRowShown()) {
      upRow_->hide();
      layoutPanel();
    }
    list_->setFocus();
    if (rows > 0) {
      const int row = wentUp && rows > 1 ? model()->rowOf(cameFrom) : 0;
      list_->selectRow(row >= 0 ? row : 0);
    }
  }
}

void FilePanel::refreshTick() {
  if (root_ == kNetworkRoot || !isFolder(root_)) {
    setRoot("/");
    return;
  }
  const QString p = root_;
  if (pair_->onNetwork(p) || driveBox_->currentText() == kNetworkDrive) return;
  if (p != refreshFolder_) {
    refreshFolder_ = p;
    refreshCount_ = counter_.count(p);
    return;
  }
  const int n = counter_.count(p);
  if (n < 0) {
    // The folder could not be counted: back onto it through the root, or onto the root.
    setRoot(isFolder(p) ? p : "/");
    return;
  }
  if (n == refreshCount_) return;
  refreshCount_ = n;
  const QList<int> selected = list_->selectedRows();
  if (selected.isEmpty()) {
    refresh();
    return;
  }
  const QString caption = model()->item(selected.first()).name;
  refresh();
  const int row = model()->rowOf(caption);
  if (row >= 0) {
    list_->selectRow(row);
  } else if (upRowShown()) {
    selectUpRow();
  } else if (model()->rowCount() > 0) {
    list_->selectRow(0);
  }
}

void FilePanel::fillDriveBox() {
  const QSignalBlocker block(driveBox_);
  driveBox_->clear();
  for (const Drive& d : pair_->drives()) driveBox_->addItem(d.caption());
  driveBox_->addItem(kNetworkDrive);
  selectDriveOf(root_.isEmpty() ? QStringLiteral("/") : root_);
}

void FilePanel::selectDriveOf(const QString& path) {
  QString caption = kNetworkDrive;
  if (path != kNetworkRoot && !pair_->onNetwork(path)) {
    if (const Drive* d = driveOf(path, pair_->drives(), pair_->volumes())) caption = d->caption();
  }
  const int i = driveBox_->findText(caption);
  if (i >= 0 && i != driveBox_->currentIndex()) {
    const QSignalBlocker block(driveBox_);
    driveBox_->setCurrentIndex(i);
  }
}

void FilePanel::driveDropDown() {
  const int before = int(pair_->drives().size());
  pair_->readDrives();
  if (pair_->drives().size() + 1 != driveBox_->count() || pair_->drives().size() != before) {
    for (int s = 1; s <= 2; ++s)
      if (FilePanel* p = pair_->panel(s)) p->fillDriveBox();
  }
}

void FilePanel::driveChange() {
  if (!windowShown()) return;
  const QString text = driveBox_->currentText();
  FilePanel* o = other();
  if (text == kNetworkDrive) {
    if (root_ != kNetworkRoot) setRoot(kNetworkRoot);
  } else if (const Drive* d = driveByCaption(text, pair_->drives())) {
    const auto onDrive = [&](const QString& path) {
      if (path == kNetworkRoot) return false;
      const Drive* of = driveOf(path, pair_->drives(), pair_->volumes());
      return of && of->rootPath == d->rootPath;
    };
    if (o && onDrive(o->root())) {
      // The panel joins the other panel's folder on that drive.
      setRoot(o->root());
    } else if (!onDrive(root_)) {
      setRoot(isFolder(d->rootPath) ? d->rootPath : QStringLiteral("/"));
    }
  } else {
    setRoot("/");
  }
  if (upRowShown() && upRow_->currentRow() == 0 && upRow_->currentItem() && upRow_->currentItem()->isSelected())
    upRow_->setFocus();
  else
    list_->setFocus();
  listhintClick();
  showDriveSize();
}

void FilePanel::showDriveSize() {
  platform::VolumeSpace s;
  if (root_ != kNetworkRoot) s = platform::volumes().space(root_);
  driveSize_->setText(driveSizeText(s.free, s.total, sizeUnit()));
}

void FilePanel::driveSizeClick() {
  ui::setTag(driveSize_, nextSizeUnitLeft(sizeUnit()));
  showDriveSize();
}

void FilePanel::driveSizeContextPopup() {
  ui::setTag(driveSize_, nextSizeUnitRight(sizeUnit()));
  showDriveSize();
}

bool FilePanel::eventFilter(QObject* o, QEvent* e) {
  const auto button = [e] { return static_cast<QMouseEvent*>(e)->button(); };
  switch (e->type()) {
    case QEvent::MouseButtonRelease:
      if (button() != Qt::LeftButton) break;
      if (o == list_->viewport())
        listClick();
      else if (o == driveSize_)
        driveSizeClick();
      else if (o == upButton_) {
        emit upButtonClicked();
        return true;  // the up button's click is not a click on the path bar around it
      } else if (o == pathBar_)
        listhintClick();
      break;
    case QEvent::MouseButtonDblClick:
      // The second click on the up button is its own; left alone it would reach the path bar around it.
      if (o == upButton_) return true;
      if (o == pathBar_) emit pathBarMenuRequested(pathFrame_->mapToGlobal(QPoint(0, pathFrame_->height())));
      break;
    case QEvent::ContextMenu:
      if (o == driveSize_) {
        driveSizeContextPopup();
        return true;
      }
      if (o == pathBar_) {
        emit pathBarMenuRequested(pathFrame_->mapToGlobal(QPoint(0, pathFrame_->height())));
        return true;
      }
      break;
    case QEvent::Resize:
      if (o == pathFrame_)
        pathBar_->setGeometry(1, 0, pathFrame_->width() - 2, pathFrame_->height());
      else if (o == pathBar_)
        upButton_->move(pathBar_->width() - 15, upButton_->y());
      break;
    default:
      break;
  }
  return QObject::eventFilter(o, e);
}

}  // namespace tulm
