// Both file panels in a plain window: sorting through the sort bar, the folder watcher, the refresh,
// drives and free space, against real temporary folders and fake volumes.
#include "panels/file_panel.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>

#include "core/file_names.h"
#include "core/settings_records.h"
#include "fake_volumes.h"
#include "panels/drive_box.h"
#include "panels/folder_list.h"
#include "panels/folder_listing.h"
#include "panels/folder_model.h"
#include "panels/panel_navigation.h"
#include "panels/panel_pair.h"
#include "panels/sort_bar.h"
#include "panels/type_text.h"
#include "platform/file_operations.h"
#include "reading_denied.h"
#include "ui/controls.h"

namespace tulm {
namespace {

void touch(const QString& path, qint64 size = 0) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_TRUE(f.resize(size));
}

class FilePanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    drive_ = tmp_.filePath("drive");  // stands for a second volume, D:
    share_ = tmp_.filePath("share");  // a network share
    ASSERT_TRUE(QDir().mkpath(drive_ + "/work/sub"));
    ASSERT_TRUE(QDir().mkpath(share_));
    for (const char* n : {"b.txt", "x.txt", "a.doc"}) touch(drive_ + "/work/" + n, 10);
    fake_.list = {{"/", "ext4", false}, {drive_, "ext4", false}, {share_, "nfs4", true}};
    fake_.spaces["/"] = {500LL << 30, (123LL << 30) + 5};
    fake_.spaces[drive_] = {-1, -1};
    scope_ = std::make_unique<platform::ScopedService<platform::Volumes>>(&fake_);

    window_.setObjectName("TForm1");
    window_.resize(700, 400);
    for (QWidget** w : {&first_, &second_, &front_}) *w = new QWidget(&window_);
    first_->setObjectName("first");
    second_->setObjectName("second");
    front_->setObjectName("front");
    front_->setGeometry(4, 4, 690, 50);
    first_->setGeometry(4, 60, 340, 330);
    second_->setGeometry(350, 60, 340, 330);
    setup_ = defaultSetupRecord();
    lang_ = defaultLangRecord("tester");
    auto* panels = new PanelPair(&window_);
    left_ = new FilePanel(1, *panels, first_, front_, setup_, lang_, &window_);
    right_ = new FilePanel(2, *panels, second_, front_, setup_, lang_, &window_);
    left_->pathBarFrame()->setGeometry(0, 27, 340, 16);
    right_->pathBarFrame()->setGeometry(342, 27, 340, 16);
    left_->layoutPanel();
    right_->layoutPanel();
    pair()->applySetup();
    window_.show();
  }

  PanelPair* pair() { return left_->pair(); }
  QStringList names(FilePanel* p) {
    QStringList out;
    for (const auto& it : p->model()->items()) out.append(it.name);
    return out;
  }
  QString focusedName(FilePanel* p) {
    const int r = p->list()->focusedRow();
    return r < 0 ? QString() : p->model()->item(r).name;
  }
  void go(FilePanel* p, const QString& folder) {
    p->setRoot(folder);
    pair()->t_lisedTimer();
  }

  QTemporaryDir tmp_;
  QString drive_, share_;
  test::FakeVolumes fake_;
  std::unique_ptr<platform::ScopedService<platform::Volumes>> scope_;
  SetupRecord setup_;
  LangRecord lang_;
  QWidget window_;
  QWidget *first_ = nullptr, *second_ = nullptr, *front_ = nullptr;
  FilePanel *left_ = nullptr, *right_ = nullptr;
};

TEST_F(FilePanelTest, ControlsAreFoundByTheirNames) {
  for (const char* name :
       {"list1",  "listup1",     "sort1",      "name1",     "ext1",        "size1",      "sipka1",    "sip1",  "sip2",
        "drive1", "drive_size1", "listhint01", "listhint1", "up1",         "list2",      "listup2",   "sort2", "name2",
        "sipka2", "sip3",        "sip4",       "drive2",    "drive_size2", "listhint02", "listhint2", "up2"})
    EXPECT_TRUE(ui::find(&window_, name)) << name;
  EXPECT_EQ(left_->upButton()->text(), "\\");
  EXPECT_EQ(left_->root(), "/");
  EXPECT_TRUE(left_->model()->rowCount() > 0);  // the design folder is listed from the start
  // The list drags its items and keeps the two options as properties.
  EXPECT_TRUE(left_->list()->dragEnabled());
  EXPECT_TRUE(left_->list()->property("rowSelect").isValid());
  EXPECT_TRUE(left_->list()->setProperty("gridLines", true));
  EXPECT_TRUE(left_->list()->gridLines());
}

TEST_F(FilePanelTest, SortBarClicksChangeModeColoursArrowAndOrder) {
  go(left_, drive_ + "/work");
  EXPECT_EQ(names(left_), QStringList({"sub", "a.doc", "b.txt", "x.txt"}));
  auto* name1 = ui::find<QLabel>(&window_, "name1");
  auto* ext1 = ui::find<QLabel>(&window_, "ext1");
  auto* sipka1 = ui::find<QLabel>(&window_, "sipka1");
  EXPECT_EQ(ui::color(name1), setup_.active_path_color);
  EXPECT_EQ(ui::color(ext1), setup_.inactive_path_color);
  QTest::mouseClick(name1, Qt::LeftButton);
  EXPECT_EQ(left_->sortMode(), kNameDescending);
  EXPECT_EQ(ui::tag(left_->sortBar()), kNameDescending);
  EXPECT_EQ(names(left_), QStringList({"sub", "x.txt", "b.txt", "a.doc"}));
  EXPECT_TRUE(ui::find<QLabel>(&window_, "sip2")->isVisible());
  EXPECT_FALSE(ui::find<QLabel>(&window_, "sip1")->isVisible());
  QTest::mouseClick(ext1, Qt::LeftButton);
  EXPECT_EQ(left_->sortMode(), kExtAscending);
  EXPECT_EQ(ui::color(ext1), setup_.active_path_color);
  EXPECT_EQ(ui::fontColor(ext1), setup_.active_path_text_color);
  EXPECT_EQ(ui::color(name1), setup_.inactive_path_color);
  EXPECT_EQ(names(left_), QStringList({"sub", "a.doc", "b.txt", "x.txt"}));
  QTest::mouseClick(sipka1, Qt::LeftButton);
  EXPECT_EQ(left_->sortMode(), kExtDescending);
  EXPECT_EQ(names(left_), QStringList({"sub", "x.txt", "b.txt", "a.doc"}));
  QTest::mouseClick(ui::find<QLabel>(&window_, "size1"), Qt::LeftButton);
  EXPECT_EQ(left_->sortMode(), kSizeAscending);
  EXPECT_EQ(pair()->sortSwitch(), 0);
  // The other panel keeps its own order.
  EXPECT_EQ(right_->sortMode(), kNameAscending);
  QTest::mouseClick(ui::find<QLabel>(&window_, "name2"), Qt::LeftButton);
  EXPECT_EQ(pair()->sortSwitch(), 1);
  left_->refresh();
  EXPECT_EQ(names(left_), QStringList({"sub", "a.doc", "b.txt", "x.txt"}));  // equal sizes: by name
}

TEST_F(FilePanelTest, SortBarLayoutFollowsItsWidth) {
  left_->sortBar()->resize(300, 14);
  const int w = (300 - 14 - 4) / 3;
  EXPECT_EQ(left_->sortBar()->field(SortBar::kArrow)->geometry(), QRect(0, 0, 14, 14));
  EXPECT_EQ(left_->sortBar()->field(SortBar::kName)->geometry(), QRect(16, 0, w, 14));
  EXPECT_EQ(left_->sortBar()->field(SortBar::kExt)->geometry(), QRect(w + 18, 0, w, 14));
  EXPECT_EQ(left_->sortBar()->field(SortBar::kSize)->geometry(), QRect(2 * w + 20, 0, w, 14));
  left_->pathBarFrame()->resize(250, 16);
  EXPECT_EQ(left_->pathBar()->width(), 248);
  EXPECT_EQ(left_->upButton()->x(), 248 - 15);
}

TEST_F(FilePanelTest, WatcherShowsUpRowAndSelectsTheFolderLeft) {
  go(left_, drive_ + "/work/sub");
  EXPECT_TRUE(left_->upRowShown());
  EXPECT_TRUE(left_->upRow()->item(0)->isSelected());
  EXPECT_EQ(left_->pathBar()->text(), drive_ + "/work/sub");
  EXPECT_EQ(left_->list()->y(), 14 + left_->upRow()->height());
  go(left_, drive_ + "/work");  // back up: the folder just left is the one selected
  EXPECT_EQ(focusedName(left_), "sub");
  EXPECT_EQ(left_->selectedNames(), QStringList({"sub"}));
  EXPECT_FALSE(left_->upRow()->item(0)->isSelected());
  go(left_, drive_);  // the root of a drive: no up row, the folder left selected
  EXPECT_FALSE(left_->upRowShown());
  EXPECT_EQ(left_->list()->y(), 14);
  EXPECT_EQ(focusedName(left_), "work");
  EXPECT_EQ(left_->driveBox()->currentText(), "D: " + drive_);
  go(left_, "/");
  EXPECT_FALSE(left_->upRowShown());
  EXPECT_EQ(left_->driveBox()->currentText(), "C: /");
  EXPECT_EQ(left_->list()->focusedRow(), 0);
  // Nothing changes between ticks while the folder stays.
  left_->list()->selectRow(1);
  pair()->t_lisedTimer();
  EXPECT_EQ(left_->list()->focusedRow(), 1);
}

TEST_F(FilePanelTest, RefreshFollowsNewFilesKeepsSelectionAndFallsBack) {
  const QString work = drive_ + "/work";
  go(left_, work);
  left_->list()->selectRow(left_->model()->rowOf("x.txt"));
  pair()->t_updateTimer();  // the first tick only counts
  touch(work + "/c.txt");
  EXPECT_FALSE(names(left_).contains("c.txt"));
  pair()->t_updateTimer();
  EXPECT_TRUE(names(left_).contains("c.txt"));
  EXPECT_EQ(left_->selectedNames(), QStringList({"x.txt"}));
  EXPECT_EQ(focusedName(left_), "x.txt");
  // A rename leaves the count alone and is not seen.
  ASSERT_TRUE(QFile::rename(work + "/a.doc", work + "/r.doc"));
  pair()->t_updateTimer();
  EXPECT_TRUE(names(left_).contains("a.doc"));
  // The selected file deleted: the up row takes the selection.
  ASSERT_TRUE(QFile::remove(work + "/x.txt"));
  pair()->t_updateTimer();
  EXPECT_FALSE(names(left_).contains("x.txt"));
  EXPECT_TRUE(left_->upRow()->item(0)->isSelected());
  // At a drive root the first item takes it.
  go(left_, drive_);
  touch(drive_ + "/sel");
  left_->refresh();
  left_->list()->selectRow(left_->model()->rowOf("sel"));
  pair()->t_updateTimer();
  ASSERT_TRUE(QFile::remove(drive_ + "/sel"));
  pair()->t_updateTimer();
  EXPECT_EQ(left_->list()->focusedRow(), 0);
  // The shown folder removed behind the panel's back: on the root at the next tick.
  go(left_, work + "/sub");
  ASSERT_TRUE(QDir(work + "/sub").removeRecursively());
  pair()->t_updateTimer();
  EXPECT_EQ(left_->root(), "/");
}

TEST_F(FilePanelTest, RefreshWaitsWhileTheCopyWindowIsShown) {
  const QString work = drive_ + "/work";
  go(left_, work);
  pair()->t_updateTimer();
  QWidget copyWindow;
  pair()->setCopyWindow(&copyWindow);
  copyWindow.show();
  touch(work + "/new.txt");
  pair()->t_updateTimer();
  EXPECT_FALSE(names(left_).contains("new.txt"));
  copyWindow.hide();
  pair()->t_updateTimer();
  EXPECT_TRUE(names(left_).contains("new.txt"));
}

TEST_F(FilePanelTest, UpdateTimerIsHeldWhileItsHandlerRuns) {
  QTimer lised, update, driveSize;
  update.setInterval(3000);
  pair()->attachTimers(&lised, &update, &driveSize);
  update.start();
  go(left_, drive_ + "/work");
  pair()->t_updateTimer();
  EXPECT_TRUE(update.isActive());
  EXPECT_TRUE(driveSize.isSingleShot());
  left_->listClick();
  EXPECT_TRUE(driveSize.isActive());
}

TEST_F(FilePanelTest, DriveBoxListsVolumesAndChangesDrive) {
  QStringList entries;
  for (int i = 0; i < left_->driveBox()->count(); ++i) entries.append(left_->driveBox()->itemText(i));
  EXPECT_EQ(entries, QStringList({"C: /", "D: " + drive_, ">>"}));
  // The left box chooses the drive on which the right panel is: the left panel joins its folder.
  go(right_, drive_ + "/work/sub");
  left_->driveBox()->setCurrentIndex(1);
  left_->driveChange();
  EXPECT_EQ(left_->root(), drive_ + "/work/sub");
  EXPECT_TRUE(left_->isActive());
  // The right box chooses C: while the left panel is not there: its root.
  right_->driveBox()->setCurrentIndex(0);
  right_->driveChange();
  EXPECT_EQ(right_->root(), "/");
  EXPECT_TRUE(right_->isActive());
  EXPECT_EQ(ui::color(right_->pathBar()), setup_.active_path_color);
  EXPECT_EQ(ui::color(left_->pathBar()), setup_.inactive_path_color);
  // ">>" lists the network shares; the next refresh puts the panel back on the root.
  right_->driveBox()->setCurrentIndex(2);
  right_->driveChange();
  EXPECT_EQ(right_->root(), kNetworkRoot);
  EXPECT_EQ(names(right_), QStringList({share_}));
  EXPECT_EQ(right_->focusedPath().isEmpty() ? share_ : right_->focusedPath(), share_);
  pair()->t_updateTimer();
  EXPECT_EQ(right_->root(), "/");
  // A panel inside a network share is not counted.
  go(right_, share_);
  EXPECT_EQ(right_->driveBox()->currentText(), ">>");
  pair()->t_updateTimer();
  touch(share_ + "/f");
  pair()->t_updateTimer();
  EXPECT_FALSE(names(right_).contains("f"));
}

// In a chroot or a container the mount table lists what is mounted inside it, but not "/" itself.
TEST_F(FilePanelTest, ARootMissingFromTheMountTableIsStillDriveCAndRefreshes) {
  fake_.list = {{drive_, "ext4", false}};
  left_->driveDropDown();
  QStringList entries;
  for (int i = 0; i < left_->driveBox()->count(); ++i) entries.append(left_->driveBox()->itemText(i));
  EXPECT_EQ(entries, QStringList({"C: /", "D: " + drive_, ">>"}));
  const QString plain = tmp_.filePath("plain");  // on no listed volume
  ASSERT_TRUE(QDir().mkpath(plain));
  go(left_, plain);
  EXPECT_EQ(left_->driveBox()->currentText(), "C: /");
  pair()->t_updateTimer();
  touch(plain + "/new.txt");
  pair()->t_updateTimer();
  EXPECT_TRUE(names(left_).contains("new.txt"));
}

TEST_F(FilePanelTest, DropDownRereadsBothBoxesWhenTheDrivesChanged) {
  const int before = fake_.mountedCalls;
  fake_.list.append({tmp_.path() + "/usb", "vfat", false});
  ASSERT_TRUE(QDir().mkpath(tmp_.path() + "/usb"));
  left_->driveDropDown();
  EXPECT_GT(fake_.mountedCalls, before);
  EXPECT_EQ(left_->driveBox()->count(), 4);
  EXPECT_EQ(right_->driveBox()->count(), 4);
  EXPECT_EQ(right_->driveBox()->itemText(2), "E: " + tmp_.path() + "/usb");
  // A mount point that is a file (a bind-mounted file) is no drive.
  touch(tmp_.path() + "/hosts");
  fake_.list.append({tmp_.path() + "/hosts", "ext4", false});
  left_->driveDropDown();
  EXPECT_EQ(left_->driveBox()->count(), 4);
}

TEST_F(FilePanelTest, FreeSpaceCyclesUnitsWithLeftAndRightClicks) {
  left_->showDriveSize();
  QLabel* size1 = left_->driveSize();
  EXPECT_EQ(size1->text(), "125952 MB z 512000 MB");
  const QStringList leftCycle = {"123 GB z 500 GB", "128974848 KB z 524288000 KB", "125952 MB z 512000 MB"};
  for (const QString& t : leftCycle) {
    QTest::mouseClick(size1, Qt::LeftButton);
    EXPECT_EQ(size1->text(), t);
  }
  const QStringList rightCycle = {"128974848 KB z 524288000 KB", "123 GB z 500 GB", "125952 MB z 512000 MB"};
  for (const QString& t : rightCycle) {
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(2, 2), size1->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(size1, &e);
    EXPECT_EQ(size1->text(), t);
  }
  // A drive that cannot be read shows zeros; the network list too.
  go(right_, drive_);
  right_->showDriveSize();
  EXPECT_EQ(right_->driveSize()->text(), "0 MB z 0 MB");
  QTimer lised, update, driveSize;
  pair()->attachTimers(&lised, &update, &driveSize);
  left_->driveSize()->clear();
  driveSize.start(3000);
  pair()->t_drive_sizeTimer();
  EXPECT_FALSE(driveSize.isActive());
  EXPECT_EQ(left_->driveSize()->text(), "125952 MB z 512000 MB");
}

TEST_F(FilePanelTest, ClicksActivatePanelsAndHotTrackOpens) {
  go(right_, drive_ + "/work");
  ASSERT_TRUE(left_->isActive());
  EXPECT_EQ(ui::color(left_->pathBar()), setup_.active_path_color);
  EXPECT_EQ(ui::fontColor(right_->pathBar()), setup_.inactive_path_text_color);
  // A click on the path bar of the inactive panel makes it active.
  QTest::mouseClick(right_->pathBar(), Qt::LeftButton, {}, QPoint(20, 8));
  EXPECT_TRUE(right_->isActive());
  EXPECT_EQ(ui::color(right_->pathBar()), setup_.active_path_color);
  EXPECT_EQ(ui::fontColor(right_->pathBar()), setup_.active_path_text_color);
  EXPECT_EQ(ui::color(left_->pathBar()), setup_.inactive_path_color);
  // The up button is no click on the path bar.
  int ups = 0;
  QObject::connect(left_, &FilePanel::upButtonClicked, [&] { ++ups; });
  QTest::mouseClick(left_->upButton(), Qt::LeftButton);
  EXPECT_EQ(ups, 1);
  EXPECT_TRUE(right_->isActive());
  // Nor is a double click on it a double click on the path bar: no folder menu pops up.
  int menus = 0;
  QObject::connect(left_, &FilePanel::pathBarMenuRequested, [&] { ++menus; });
  QTest::mouseDClick(left_->upButton(), Qt::LeftButton);
  EXPECT_EQ(menus, 0);
  QTest::mouseDClick(left_->pathBar(), Qt::LeftButton, {}, QPoint(20, 8));
  EXPECT_EQ(menus, 1);

  // A click on an item of the left list: that panel becomes active; with Hot Track off nothing opens.
  int opens = 0;
  QObject::connect(left_, &FilePanel::openRequested, [&] { ++opens; });
  go(left_, drive_ + "/work");
  const QRect r = left_->list()->visualRect(left_->model()->index(1, 0));
  ASSERT_FALSE(r.isEmpty());
  lang_.hot_track_off = 1;
  QTest::mouseClick(left_->list()->viewport(), Qt::LeftButton, {}, r.center());
  EXPECT_TRUE(left_->isActive());
  EXPECT_EQ(focusedName(left_), "a.doc");
  EXPECT_EQ(opens, 0);
  lang_.hot_track_off = 0;
  QTest::mouseClick(left_->list()->viewport(), Qt::LeftButton, {}, r.center());
  EXPECT_EQ(opens, 1);
  // A list with no focused item gets its first item selected, and nothing opens.
  left_->list()->setCurrentIndex({});
  left_->listClick();
  EXPECT_EQ(left_->list()->focusedRow(), 0);
  EXPECT_EQ(opens, 1);
}

// A folder whose name is not UTF-8 shows marked, can be entered and listed, and stays shown at the refresh.
TEST_F(FilePanelTest, FolderWithANameThatIsNotUtf8IsShownMarkedAndEntered) {
  const QByteArray folder = pathBytes(drive_) + "/work/sub\xff";
  ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
  // QFile cannot make such a name: it would write to the look-alike with U+FFFD.
  const int fd = ::open((folder + "/in\xfe.txt").constData(), O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  ::close(fd);
  go(left_, drive_ + "/work");
  const int row = left_->model()->rowOf(pathFromBytes("sub\xff"));
  ASSERT_GE(row, 0) << names(left_).join(",").toStdString();
  EXPECT_EQ(left_->model()->data(left_->model()->index(row, FolderModel::kName)).toString(), "sub\\xFF");
  PanelNavigation navigation(*pair());
  navigation.enterFolder(*left_, left_->model()->filePath(row));
  pair()->t_lisedTimer();
  EXPECT_EQ(pathBytes(left_->root()), folder);
  EXPECT_EQ(names(left_), QStringList({pathFromBytes("in\xfe.txt")}));
  pair()->t_updateTimer();
  EXPECT_EQ(pathBytes(left_->root()), folder);
  std::vector<platform::FileFailure> ignored;  // the temporary folder's clean-up cannot remove these names
  platform::removeTree(pathFromBytes(folder), ignored);
}

void write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

// The Type column: what the name says, else what the first bytes say (looked at on the worker after the list
// shows), else the extension; links say they are links, a link to nothing says so.
TEST_F(FilePanelTest, TheTypeColumnTellsTheTypeByNameThenByContentAndMarksLinks) {
  const QString d = tmp_.filePath("types");
  ASSERT_TRUE(QDir().mkpath(d + "/sub"));
  const QByteArray png = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452");
  write(d + "/photo.jpg", "not looked at: the name says it");
  write(d + "/picture", png);
  write(d + "/.hidden_file", "plain words\n");
  write(d + "/blob.xyz123", QByteArray(64, '\0'));
  write(d + "/empty", {});
  write(d + "/notes.txt", "text");
  ASSERT_TRUE(QFile::link(d + "/notes.txt", d + "/to_notes"));
  ASSERT_TRUE(QFile::link(d + "/sub", d + "/to_sub"));
  ASSERT_TRUE(QFile::link(d + "/nowhere.txt", d + "/dangling"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(d + "/pipe").constData(), 0600), 0);
  const std::pair<const char*, const char*> cases[] = {
      {"sub", "Folder"},
      {"photo.jpg", "JPEG image"},
      {"picture", "PNG image"},
      {".hidden_file", "plain text document"},
      {"blob.xyz123", "XYZ123 File"},
      {"empty", "empty document"},
      {"notes.txt", "plain text document"},
      {"to_notes", "Link to plain text document"},
      {"to_sub", "Link to Folder"},
      {"dangling", "Broken link"},
      {"pipe", "pipe"},
  };
  go(left_, d);
  FolderModel* m = left_->model();
  auto type = [&](const char* name) {
    const int row = m->rowOf(name);
    return row < 0 ? std::string("(missing)") : m->data(m->index(row, FolderModel::kType)).toString().toStdString();
  };
  ASSERT_TRUE(QTest::qWaitFor([&] { return type("picture") == "PNG image"; }, 3000)) << type("picture");
  for (const auto& [name, expected] : cases) EXPECT_EQ(type(name), expected) << name;
}

TEST_F(FilePanelTest, UnreadableFolderShowsEmptyWithItsPath) {
  go(left_, tmp_.filePath("no/such/folder"));
  EXPECT_EQ(left_->root(), tmp_.filePath("no/such/folder"));
  EXPECT_EQ(left_->model()->rowCount(), 0);
  EXPECT_EQ(left_->pathBar()->text(), tmp_.filePath("no/such/folder"));
  EXPECT_TRUE(left_->upRow()->item(0)->isSelected());
  pair()->t_updateTimer();
  EXPECT_EQ(left_->root(), "/");
}

}  // namespace
}  // namespace tulm

namespace tulm {
namespace {

// Holds every thread that reaches it until it is opened: a volume that does not answer.
class Latch {
 public:
  void wait() {
    std::unique_lock lock(mutex_);
    ++reached_;
    opened_.wait(lock, [this] { return open_; });
  }
  void open() {
    {
      const std::lock_guard lock(mutex_);
      open_ = true;
    }
    opened_.notify_all();
  }
  bool reached() { return reachedTimes() > 0; }
  int reachedTimes() {
    const std::lock_guard lock(mutex_);
    return reached_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable opened_;
  int reached_ = 0;
  bool open_ = false;
};

// Readings of one folder wait on a latch; the latch opens when the test ends, whatever happened.
// While a test stands for a volume that does not answer, the panels wait for it only as long as the program
// does (the other tests give a loaded machine more time).
class ProgramAnswerWait {
 public:
  ProgramAnswerWait() : old_(FilePanel::setAnswerWaitForTests(12)) {}
  ~ProgramAnswerWait() { FilePanel::setAnswerWaitForTests(old_); }
  ProgramAnswerWait(const ProgramAnswerWait&) = delete;
  ProgramAnswerWait& operator=(const ProgramAnswerWait&) = delete;

 private:
  int old_;
};

class HungFolder {
  ProgramAnswerWait wait_;

 public:
  explicit HungFolder(const QString& folder) : latch_(std::make_shared<Latch>()) {
    setListingHookForTests([latch = latch_, folder](const QString& f) {
      if (f == folder) latch->wait();
    });
  }
  ~HungFolder() {
    latch_->open();
    setListingHookForTests({});
  }
  Latch& latch() { return *latch_; }

 private:
  std::shared_ptr<Latch> latch_;
};

// Volumes whose mount table and sizes hang until opened.
class HungVolumes : public test::FakeVolumes {
  ProgramAnswerWait wait_;

 public:
  Latch latch;
  std::atomic<int> inside{0};  // calls still running on workers
  QList<platform::Volume> mounted() override {
    ++inside;
    latch.wait();
    auto out = FakeVolumes::mounted();
    --inside;
    return out;
  }
  platform::VolumeSpace space(const QString& path) override {
    ++inside;
    latch.wait();
    const auto out = FakeVolumes::space(path);
    --inside;
    return out;
  }
};

TEST_F(FilePanelTest, AFolderThatDoesNotAnswerLeavesTheWindowAndTheOtherPanelWorking) {
  const QString work = drive_ + "/work", sub = work + "/sub";
  touch(sub + "/late.txt");
  go(right_, work);
  HungFolder hung(sub);
  // setRoot returns while the folder is still being read; the list holds nothing of the folder left.
  go(left_, sub);
  EXPECT_TRUE(hung.latch().reached());
  EXPECT_TRUE(left_->listingPending());
  EXPECT_EQ(left_->root(), sub);
  EXPECT_EQ(left_->model()->rowCount(), 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return left_->readingMark()->isVisible(); }, 3000));
  EXPECT_EQ(left_->readingMark()->text(), "reading...");
  // The ticks do not wait on it, and the other panel answers keys and goes elsewhere.
  pair()->t_updateTimer();
  pair()->t_lisedTimer();
  right_->list()->setFocus();
  right_->list()->selectRow(0);
  QTest::keyClick(right_->list(), Qt::Key_Down);
  EXPECT_EQ(right_->list()->focusedRow(), 1);
  go(right_, drive_);
  EXPECT_EQ(names(right_), QStringList({"work"}));
  // Asked again, the silent folder is not read a second time: each reading would hold one more worker.
  left_->refresh();
  go(left_, sub);
  pair()->refreshPanels();
  EXPECT_EQ(hung.latch().reachedTimes(), 1);
  // When the folder answers, its items show and the mark goes.
  hung.latch().open();
  ASSERT_TRUE(QTest::qWaitFor([&] { return names(left_).contains("late.txt"); }, 3000));
  EXPECT_FALSE(left_->readingMark()->isVisible());
  EXPECT_FALSE(left_->listingPending());
}

// Entering a folder whose volume does not answer even the look at it: the panel goes there and says so.
TEST_F(FilePanelTest, EnteringAFolderThatDoesNotAnswerDoesNotWaitForIt) {
  const QString work = drive_ + "/work", sub = work + "/sub";
  touch(sub + "/late.txt");
  go(left_, work);
  HungFolder hung(sub);
  PanelNavigation navigation(*pair());
  navigation.enterFolder(*left_, sub);
  EXPECT_TRUE(hung.latch().reached());
  EXPECT_EQ(left_->root(), sub);
  ASSERT_TRUE(QTest::qWaitFor([&] { return left_->readingMark()->isVisible(); }, 3000));
  hung.latch().open();
  ASSERT_TRUE(QTest::qWaitFor([&] { return names(left_).contains("late.txt"); }, 3000));
  // A path that is no folder is still not entered.
  navigation.enterFolder(*left_, sub + "/late.txt");
  EXPECT_EQ(left_->root(), sub);
}

// Enter on a folder that may not be read: the panel stays in the folder it showed, with its cursor and marks,
// and says why; whether the refusal comes at once or after the window went on working.
TEST_F(FilePanelTest, AFolderThatMayNotBeReadLeavesThePanelWhereItWas) {
  const QString work = drive_ + "/work", locked = work + "/locked";
  ASSERT_TRUE(QDir().mkpath(locked));
  touch(locked + "/inside.txt");
  for (const bool late : {false, true}) {
    SCOPED_TRACE(late ? "refused late" : "refused at once");
    go(left_, work);
    const QStringList shown = names(left_);
    const int row = left_->model()->rowOf("locked");
    ASSERT_GE(row, 0);
    // a.doc marked, the cursor back up on the folder.
    left_->list()->setFocus();
    left_->list()->selectRow(left_->model()->rowOf("a.doc"));
    left_->list()->toggleMarkAndMoveDown();
    while (left_->list()->focusedRow() > row) QTest::keyClick(left_->list(), Qt::Key_Up);
    ASSERT_EQ(focusedName(left_), "locked");
    QStringList messages;
    const auto c = QObject::connect(pair(), &PanelPair::folderRefused, [&](const QString& m) { messages << m; });
    {
      test::ReadingDenied denied(locked);
      std::optional<HungFolder> hung;
      if (late) hung.emplace(locked);
      PanelNavigation(*pair()).enterFolder(*left_, locked);
      pair()->t_lisedTimer();
      if (late) {
        ASSERT_TRUE(left_->listingPending());
        hung->latch().open();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty() && !left_->listingPending(); }, 3000));
        pair()->t_lisedTimer();
      }
    }
    QObject::disconnect(c);
    EXPECT_EQ(messages, QStringList({"Permission denied: " + locked}));
    EXPECT_EQ(left_->root(), work);
    EXPECT_EQ(left_->pathBar()->text(), work);
    EXPECT_EQ(names(left_), shown);
    EXPECT_EQ(focusedName(left_), "locked");
    if (!late) {
      EXPECT_EQ(left_->list()->selectedRows(), QList<int>({left_->model()->rowOf("a.doc")}));  // the marks stay
    }
  }
}

TEST_F(FilePanelTest, APanelThatMovesOnDropsTheFolderItLeft) {
  const QString work = drive_ + "/work", sub = work + "/sub";
  touch(sub + "/left-behind.txt");
  HungFolder hung(sub);
  go(left_, sub);
  ASSERT_TRUE(left_->listingPending());
  go(left_, work);
  EXPECT_FALSE(left_->listingPending());
  EXPECT_EQ(left_->root(), work);
  const QStringList shown = names(left_);
  hung.latch().open();
  // The abandoned reading's answer comes back and is dropped: the panel still shows where it went.
  QTest::qWait(200);
  EXPECT_EQ(names(left_), shown);
  EXPECT_EQ(left_->root(), work);
  EXPECT_FALSE(left_->readingMark()->isVisible());
}

TEST_F(FilePanelTest, VolumesThatDoNotAnswerKeepTheDrivesAndFreeSpaceAsTheyWere) {
  left_->showDriveSize();
  const QString shownSpace = left_->driveSize()->text();
  HungVolumes hung;
  hung.list = fake_.list;
  hung.list.append({tmp_.path() + "/usb", "vfat", false});
  ASSERT_TRUE(QDir().mkpath(tmp_.path() + "/usb"));
  hung.spaces = fake_.spaces;
  {
    const platform::ScopedService<platform::Volumes> scope(&hung);
    left_->driveDropDown();
    left_->showDriveSize();
    EXPECT_EQ(left_->driveBox()->count(), 4 - 1);
    EXPECT_EQ(left_->driveSize()->text(), shownSpace);
    // Asked again while the first questions hang, nobody waits.
    left_->driveDropDown();
    right_->showDriveSize();
    hung.latch.open();
    // The answers come late and still land: both drive boxes get the new volume.
    ASSERT_TRUE(QTest::qWaitFor([&] { return right_->driveBox()->count() == 4; }, 3000));
    EXPECT_EQ(left_->driveBox()->count(), 4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return hung.inside == 0; }, 3000));
  }
}

TEST_F(FilePanelTest, AFileMadeRightAfterEnteringAFolderShowsAtTheFirstRefresh) {
  const QString work = drive_ + "/work";
  go(left_, work);
  touch(work + "/early.txt");
  pair()->t_updateTimer();
  EXPECT_TRUE(names(left_).contains("early.txt"));
}

TEST_F(FilePanelTest, AChangeByAnotherProgramShowsWithinASecondAndKeepsTheSelection) {
  const QString work = drive_ + "/work";
  go(left_, work);
  left_->list()->selectRow(left_->model()->rowOf("x.txt"));
  ASSERT_EQ(QProcess::execute("touch", {work + "/other.txt"}), 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return names(left_).contains("other.txt"); }, 1000));
  EXPECT_EQ(focusedName(left_), "x.txt");
  ASSERT_EQ(QProcess::execute("rm", {work + "/b.txt"}), 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !names(left_).contains("b.txt"); }, 1000));
  EXPECT_EQ(focusedName(left_), "x.txt");
}

TEST_F(FilePanelTest, ALargeFolderShowsItsNamesFirstAndItsSizesAfter) {
  const QString big = drive_ + "/big";
  ASSERT_TRUE(QDir().mkpath(big));
  const int n = 6000;  // past the number read with their sizes at once
  for (int i = 0; i < n; ++i) {
    const int fd =
        ::open(pathBytes(big + QString("/f%1").arg(i, 5, 10, QChar('0'))).constData(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, i == 7 ? 5000 : 0), 0);
    ::close(fd);
  }
  go(left_, big);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !left_->listingPending() && !left_->detailsPending(); }, 5000));
  ASSERT_EQ(left_->model()->rowCount(), n);
  const PanelItem& seventh = left_->model()->item(left_->model()->rowOf("f00007"));
  EXPECT_EQ(seventh.size, 5000);
  EXPECT_GT(seventh.mtime, 0);
}

}  // namespace
}  // namespace tulm

namespace tulm {
namespace {

// Entries whose sizes are slow to come: the names show sorted first, then every size lands in its own row.
TEST_F(FilePanelTest, NamesShowBeforeSizesThatAreSlowToComeAndEachSizeFindsItsRow) {
  const QString slow = drive_ + "/slow";
  ASSERT_TRUE(QDir().mkpath(slow));
  const int n = 6000;  // past the entries shown with their sizes at once, read by more than one thread
  for (int i = 0; i < n; ++i) touch(slow + QString("/f%1").arg(i, 4, 10, QChar('0')), i);
  auto latch = std::make_shared<Latch>();
  setEntryLookHookForTests([latch](const char* name) {
    if (!std::strcmp(name, "f4321")) latch->wait();
  });
  struct Restore {
    std::shared_ptr<Latch> latch;
    ~Restore() {
      latch->open();
      setEntryLookHookForTests({});
    }
  } restore{latch};
  left_->setSortMode(kNameDescending);  // an order other than the folder's, so each size must be carried over
  go(left_, slow);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !left_->listingPending(); }, 5000));
  EXPECT_TRUE(latch->reached());
  EXPECT_TRUE(left_->detailsPending());
  FolderModel* m = left_->model();
  ASSERT_EQ(m->rowCount(), n);
  EXPECT_EQ(m->item(0).name, "f5999");
  EXPECT_EQ(m->item(0).size, 0);  // not there yet
  latch->open();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !left_->detailsPending(); }, 5000));
  for (int row = 0; row < n; ++row) {
    const PanelItem& it = m->item(row);
    ASSERT_EQ(it.size, it.name.mid(1).toInt()) << it.name.toStdString();
    ASSERT_GT(it.mtime, 0);
  }
}

// The type database loads on a worker: held there, it leaves the window working and the Type column empty;
// loaded, the column is told again and shows the types.
TEST_F(FilePanelTest, TheTypeDatabaseLoadsOffTheWindowsThreadAndTheTypesFollow) {
  go(left_, drive_ + "/work");
  FolderModel* m = left_->model();
  const QModelIndex notes = m->index(m->rowOf("b.txt"), FolderModel::kType);
  ASSERT_TRUE(notes.isValid());
  ASSERT_TRUE(QTest::qWaitFor([&] { return m->data(notes).toString() == "plain text document"; }, 5000));
  // From here on the window's thread is the first to ask for the database.
  auto latch = std::make_shared<Latch>();
  std::atomic<bool> onWindowThread{false};
  QThread* const windowThread = QThread::currentThread();
  reloadTypeDatabaseForTests([latch, &onWindowThread, windowThread] {
    onWindowThread = QThread::currentThread() == windowThread;
    if (!onWindowThread) latch->wait();  // a window that waited here would never come back
  });
  struct Restore {
    std::shared_ptr<Latch> latch;
    ~Restore() {
      latch->open();
      EXPECT_TRUE(QTest::qWaitFor([] { return typeDatabaseLoaded(); }, 5000));
      reloadTypeDatabaseForTests({});
    }
  } restore{latch};
  QSignalSpy told(m, &QAbstractItemModel::dataChanged);
  EXPECT_EQ(m->data(notes).toString(), "");
  left_->list()->viewport()->grab();  // painted while the database is held
  ASSERT_TRUE(QTest::qWaitFor([&] { return latch->reached(); }, 5000));
  EXPECT_FALSE(onWindowThread);
  EXPECT_EQ(m->data(m->index(m->rowOf("sub"), FolderModel::kType)).toString(), "Folder");  // needs no database
  latch->open();
  // The view is told about the type column; other news of it (a late look at the files' contents) may come
  // first on a slow machine, so the wait is for the type as well.
  auto toldAboutTypes = [&] {
    for (const QList<QVariant>& signal : told)
      if (signal[0].toModelIndex().column() <= FolderModel::kType &&
          signal[1].toModelIndex().column() >= FolderModel::kType)
        return true;
    return false;
  };
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return toldAboutTypes() && m->data(notes).toString() == "plain text document"; }, 5000));
}

}  // namespace
}  // namespace tulm
