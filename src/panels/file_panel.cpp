#include "panels/file_panel.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cerrno>

#include "core/file_names.h"
#include "core/settings_records.h"
#include "panels/drive_box.h"
#include "panels/folder_list.h"
#include "panels/folder_model.h"
#include "panels/folder_watch.h"
#include "panels/listing_worker.h"
#include "panels/panel_pair.h"
#include "panels/sort_bar.h"
#include "panels/type_text.h"
#include "ui/color.h"
#include "ui/controls.h"
#include "ui/elided_label.h"

namespace tulm {
namespace {

// How long setRoot and the refresh wait for a folder before they leave it to arrive later: a local folder
// answers well within it and behaves as if read in place; a hung volume costs the window this once.
constexpr int kAnswerWaitMs = 12;
std::atomic<int> answerWaitMs{kAnswerWaitMs};
int answerWait() { return answerWaitMs.load(); }
// A folder still silent after this shows "reading..." over its empty list.
constexpr int kReadingMarkMs = 300;
// Changes within this time make one refresh (a program writing many files does not make many).
constexpr int kChangeGatherMs = 100;
// Up to this many entries, sizes and times are shown with the names, and files whose names tell no type are
// looked into after the list shows. The sizes and times of a larger folder are read beside its names; the names
// show as soon as they are sorted, and the sizes and times that are not there yet follow.
constexpr std::size_t kDetailsWithNames = 5000;
// A folder of more entries than this shows the first ones read, in order among themselves, while the rest is
// read; the cursor is placed once the whole folder is there.
constexpr std::size_t kEarlyRows = 200000;
// The types of this many rows, from the top, are looked up by the worker that reads the folder.
constexpr std::size_t kTypesAhead = 256;
// Folders of more entries than this are not watched.
constexpr int kWatchedAtMost = 200000;

struct CountAnswer {
  int count = -1;
  bool folder = false;
};

}  // namespace

// What the worker hands back for one folder.
struct FilePanel::Reading {
  FolderListing listing;
  bool detailed = false;  // sizes and times are in the items
};

int FilePanel::setAnswerWaitForTests(int ms) { return answerWaitMs.exchange(ms); }

FilePanel::FilePanel(int side, PanelPair& pair, QWidget* panelHost, QWidget* barHost, SetupRecord& setup,
                     LangRecord& lang, QObject* parent, const QString& startFolder, StartRead startRead)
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

  reading_ = new QLabel(QStringLiteral("reading..."), list_->viewport());
  reading_->setObjectName("reading" + n);
  reading_->setGeometry(4, 4, 120, 18);
  reading_->hide();
  readingTimer_ = new QTimer(this);
  readingTimer_->setSingleShot(true);
  connect(readingTimer_, &QTimer::timeout, this, [this] {
    if (listingPending_) reading_->show();
  });

  gate_ = std::make_shared<Gate>(this);
  listingId_ = std::make_shared<std::atomic<std::uint64_t>>(0);
  counter_ = std::make_shared<EntryCounter>();
  watcher_ = new FolderWatch(this);
  changeTimer_ = new QTimer(this);
  changeTimer_->setSingleShot(true);
  changeTimer_->setInterval(kChangeGatherMs);
  connect(watcher_, &FolderWatch::changed, this, [this] {
    if (!changeTimer_->isActive()) changeTimer_->start();
  });
  connect(changeTimer_, &QTimer::timeout, this, &FilePanel::followChange);

  pair_->add(this);
  connect(pair_, &PanelPair::drivesChanged, this, &FilePanel::fillDriveBox);
  ui::setTag(sortBar_, kNameAscending);
  ui::setTag(driveSize_, kMegabytes);
  fillDriveBox();
  applySetup();
  // Read once, where the panel starts. A start folder that refuses to be read sends the panel to the root (read
  // then, as nothing of it is in the list), as leaving the root for it would have.
  const QString start = QDir::cleanPath(startFolder.isEmpty() ? QStringLiteral("/") : startFolder);
  if (start != "/") shownFolder_ = QStringLiteral("/");
  collectingLater_ = startRead == StartRead::CollectLater;
  fill(start);
}

FilePanel::~FilePanel() {
  // Answers still on their way find the gate closed; readings still running are abandoned.
  gate_->close();
  listingId_->fetch_add(1);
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
  fill(target);
  // A folder that may not be read leaves the panel where it was; the root is told only when it moved.
  if (root_ != "/") emit rootChanged(root_);
}

void FilePanel::refresh() { fill(root_); }

void FilePanel::fill(const QString& folder, std::optional<QString> keepCaption) {
  // A folder still being read is not asked again: on a volume that does not answer, every new question would
  // hold one more worker. Its answer, when it comes, is the folder read anew.
  if (listingPending_ && folder == pendingFolder_) {
    root_ = folder;
    keepCaption_ = std::move(keepCaption);
    return;
  }
  // Where the panel stands before it moves: it goes back there when the new folder refuses to be read.
  if (!returning_ && folder != shownFolder_ && !shownFolder_.isEmpty()) {
    const int row = list_->focusedRow();
    leftBehind_ = LeftFolder{shownFolder_, row < 0 ? std::optional<QString>() : model()->item(row).name,
                             listingPending_ || detailsPending_ || model()->folder() != shownFolder_};
  } else {
    leftBehind_.reset();
  }
  root_ = folder;
  const std::uint64_t id = listingId_->fetch_add(1) + 1;
  keepCaption_ = std::move(keepCaption);
  detailsPending_ = false;
  earlyRows_ = false;
  if (folder == kNetworkRoot) {
    // The network list: the mounted network shares, each a folder named by its full path.
    std::vector<PanelItem> items;
    for (const auto& v : pair_->volumes())
      if (v.network) items.push_back(PanelItem::make(v.rootPath, true));
    FolderListing l;
    l.readable = true;
    l.items = std::move(items);
    sortPanelItems(l.items, sortMode());
    inFill_ = true;
    namesArrived(id, QString(), std::move(l), true);
    inFill_ = false;
    return;
  }
  listingPending_ = true;
  pendingFolder_ = folder;
  const int mode = sortMode();
  const auto ids = listingId_;
  const auto gate = gate_;
  FilePanel* self = this;
  auto work = [folder, mode, ids, id, gate, self] {
    const Cancelled cancelled = [ids, id] { return ids->load() != id; };
    // The size orders have nothing to show before every size is read. The first rows are sorted beside the
    // reading, which goes on.
    EarlyItems early;
    if (!sortsBySize(mode))
      early = [=](std::vector<PanelItem> items) {
        listingPool().start([=, items = std::move(items)]() mutable {
          if (cancelled()) return;
          sortPanelItems(items, mode);
          gate->post([self, id, folder, items = std::move(items)]() mutable {
            self->earlyArrived(id, folder, std::move(items));
          });
        });
      };
    Reading out;
    ReadOptions o;
    o.cancelled = cancelled;
    o.early = early;
    o.earlyAfter = kEarlyRows;
    o.namesFirstAbove = kDetailsWithNames;
    o.sortMode = mode;
    out.listing = readFolder(folder, o);
    FolderListing& l = out.listing;
    out.detailed = l.readable && !l.later;
    // The types of the first rows are looked up here, so the first paint finds them known (a type new to the
    // program costs a read of its description); never waiting for the type database, though.
    if (typeDatabaseLoaded())
      for (std::size_t i = 0; i < std::min<std::size_t>(l.items.size(), kTypesAhead) && !cancelled(); ++i)
        if (!l.items[i].folder) nameTellsType(l.items[i]);
    return out;
  };
  startReading_ = std::make_unique<BoundedCall<Reading>>(gate_, std::move(work), [this, id, folder](Reading r) {
    namesArrived(id, folder, std::move(r.listing), r.detailed);
  });
  if (!collectingLater_) takeReading(folder);
}

void FilePanel::collectStartReading() {
  collectingLater_ = false;
  if (startReading_) takeReading(pendingFolder_);
}

void FilePanel::takeReading(const QString& folder) {
  // Taken out first: the answer may move the panel on and start another reading.
  const std::unique_ptr<BoundedCall<Reading>> reading = std::move(startReading_);
  inFill_ = true;
  const bool inTime = reading->collect(answerWait());
  inFill_ = false;
  if (!inTime) {
    // Another folder's items must not stand for this one's; the same folder read anew keeps its rows.
    if (shownFolder_ != folder) {
      model()->setItems(folder, {});
      shownFolder_ = folder;
    }
    readingTimer_->start(std::max(0, kReadingMarkMs - answerWait()));
  }
}

void FilePanel::earlyArrived(std::uint64_t id, const QString& folder, std::vector<PanelItem> items) {
  if (id != listingId_->load() || !listingPending_) return;
  readingTimer_->stop();
  reading_->hide();
  shownFolder_ = folder;
  earlyRows_ = true;
  model()->setItems(folder, std::move(items));
}

void FilePanel::namesArrived(std::uint64_t id, const QString& folder, FolderListing listing, bool detailed) {
  if (id != listingId_->load()) return;  // the panel has moved on
  earlyRows_ = false;
  const bool late = !inFill_;
  listingPending_ = false;
  readingTimer_->stop();
  reading_->hide();
  std::optional<LeftFolder> leftBehind = std::move(leftBehind_);
  leftBehind_.reset();
  if (leftBehind && (listing.error == EACCES || listing.error == EPERM)) {
    goBack(*leftBehind, late, folder);
    return;
  }
  shownFolder_ = folder.isEmpty() ? kNetworkRoot : folder;
  // The items go to the list; on a slow volume their sizes and times follow from the worker.
  std::shared_ptr<LateDetails> later = std::move(listing.later);
  const bool fillLater = !detailed && later && !listing.items.empty();
  // Files whose names tell no type are looked into after the list shows, in a folder small enough that this
  // stays cheap; a large one shows what the names say.
  std::vector<PanelItem> toLookAt;
  if (detailed && !folder.isEmpty() && listing.items.size() <= kDetailsWithNames) toLookAt = listing.items;
  model()->setItems(folder, std::move(listing.items));
  // A huge folder is left to the count refresh: starting a watch makes the kernel walk every entry it holds,
  // and that holds up the window's thread even when another thread asks for it.
  watch(listing.readable && model()->rowCount() <= kWatchedAtMost ? folder : QString());
  if (!toLookAt.empty()) {
    const auto ids = listingId_;
    callBounded<std::vector<TypeFound>>(
        gate_, 0,
        [folder, ids, id, items = std::move(toLookAt)] {
          return lookAtContents(folder, items, [ids, id] { return ids->load() != id; });
        },
        [this, id](std::vector<TypeFound> types) {
          if (id == listingId_->load()) model()->setTypes(types);
        });
  }
  if (fillLater) {
    detailsPending_ = true;
    const auto ids = listingId_;
    callBounded<std::shared_ptr<std::vector<EntryDetails>>>(
        gate_, 0,
        [later = std::move(later)] {
          auto details = std::make_shared<std::vector<EntryDetails>>();
          if (!later->wait(*details)) details.reset();
          return details;
        },
        [this, id](std::shared_ptr<std::vector<EntryDetails>> details) {
          if (id != listingId_->load()) return;
          detailsPending_ = false;
          if (details) model()->setDetails(*details);
        });
  }
  if (keepCaption_) {
    const QString caption = *keepCaption_;
    keepCaption_.reset();
    selectByCaption(caption);
  } else if (late && lastFolder_ == root_ && list_->focusedRow() < 0 && !upRowShown() && model()->rowCount() > 0) {
    // The watcher already took this folder while it was silent: its first row is selected now.
    list_->selectRow(0);
  }
}

void FilePanel::goBack(const LeftFolder& left, bool late, const QString& refused) {
  emit pair_->folderRefused(QStringLiteral("Permission denied: ") + displayPath(refused));
  if (!late && !left.reread) {
    // Answered at once: the list still holds the folder left, with its selection and marks.
    root_ = left.folder;
    return;
  }
  // The list had already let the old items go (or was still filling them): the folder is read again and the
  // item that had the cursor takes it again.
  returning_ = true;
  fill(left.folder, left.caption);
  returning_ = false;
  if (late) emit rootChanged(root_);
}

void FilePanel::selectByCaption(const QString& caption) {
  const int row = model()->rowOf(caption);
  if (row >= 0) {
    list_->selectRow(row);
  } else if (upRowShown()) {
    selectUpRow();
  } else if (model()->rowCount() > 0) {
    list_->selectRow(0);
  }
}

void FilePanel::refreshKeepingSelection() {
  const QList<int> selected = list_->selectedRows();
  if (selected.isEmpty() || listingPending_) {
    refresh();
    return;
  }
  fill(root_, model()->item(selected.first()).name);
}

void FilePanel::watch(const QString& folder) {
  // Network shares are not watched (inotify does not see other machines' changes); the count refresh
  // covers them.
  const QString wanted = folder.isEmpty() || pair_->onNetwork(folder) ? QString() : folder;
  // Handed over each time: the watch tries again a folder it could not watch before.
  watcher_->watch(wanted);
}

void FilePanel::followChange() {
  // While a reading runs the change is looked at after it, so a burst of changes does not restart it.
  if (listingPending_) {
    changeTimer_->start();
    return;
  }
  // The Copy window's operation refreshes both panels when it ends; until then the panels stay as they are.
  if (pair_->copyWindowVisible()) return;
  refreshKeepingSelection();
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

void FilePanel::showSortMode() {
  sortBar_->showMode(sortMode(), setup_.active_path_color, setup_.active_path_text_color, setup_.inactive_path_color,
                     setup_.inactive_path_text_color);
  pair_->setSortSwitch(index());
}

void FilePanel::sorte() {
  showSortMode();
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
  // The first rows of a folder still being read are not the ones to place the cursor on.
  if (root_ == lastFolder_ || earlyRows_) return;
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
  if (root_ == kNetworkRoot) {
    setRoot("/");
    return;
  }
  const QString p = root_;
  // Network shares are never looked at here: a share that does not answer would hold the worker each time.
  if (pair_->onNetwork(p) || driveBox_->currentText() == kNetworkDrive) return;
  // A folder that has not answered its last question is not asked again.
  if (countPending_ || listingPending_) return;
  countPending_ = true;
  const auto counter = counter_;
  callBounded<CountAnswer>(
      gate_, answerWait(),
      [counter, p] {
        return CountAnswer{counter->count(p), isFolder(p)};
      },
      [this, p](CountAnswer a) {
        countPending_ = false;
        if (a.count < 0 && !a.folder) {
          if (p == root_) setRoot("/");
          return;
        }
        counted(p, a.count);
      });
}

void FilePanel::counted(const QString& p, int n) {
  if (p != root_ || listingPending_) return;
  if (n < 0) {
    // The folder could not be counted: back onto it through the root.
    setRoot(p);
    return;
  }
  // Compared with what the list shows, not with an earlier count: an entry made between the listing and the
  // first count shows too.
  if (n == model()->rowCount()) return;
  refreshKeepingSelection();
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
  if (root_ == kNetworkRoot) {
    driveSize_->setText(driveSizeText(-1, -1, sizeUnit()));
    return;
  }
  // A volume that does not answer keeps the last figures; it is not asked again until it has answered.
  if (spacePending_) return;
  spacePending_ = true;
  const QString r = root_;
  callBounded<platform::VolumeSpace>(
      gate_, answerWait(), [r] { return platform::volumes().space(r); },
      [this](platform::VolumeSpace s) {
        spacePending_ = false;
        driveSize_->setText(driveSizeText(s.free, s.total, sizeUnit()));
      });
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
