#include "panels/panel_keys.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include "app/startup.h"
#include "app/viewer_attachment.h"
#include "core/settings_records.h"
#include "fake_shell.h"
#include "panels/command_line.h"
#include "panels/file_panel.h"
#include "panels/folder_list.h"
#include "panels/folder_model.h"
#include "panels/panel_navigation.h"
#include "panels/panel_pair.h"
#include "program_folder_fixture.h"
#include "shell/main_window.h"
#include "ui/controls.h"
#include "viewers/auto_open_dialog.h"

namespace tulm {
namespace {

struct Opened {
  QString path;
  OpenAs as;
};

// A main window over a small tree: top/{alpha, mango, melon/, misc.txt, notes.txt, sub/{deep/, a.txt}}.
class PanelKeysTest : public test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    writeFile("data/ver.ver", "5");
    QDir(dir_.path()).mkpath("top/sub/deep");
    QDir(dir_.path()).mkpath("top/melon");
    for (const char* f : {"top/alpha", "top/mango", "top/misc.txt", "top/notes.txt", "top/sub/a.txt"})
      writeFile(f, "x");
    running = startProgram({});
    w = running->mainWindow.get();
    QObject::connect(w, &MainWindow::openFileRequested,
                     [this](const QString& p, const QString&, const QString&, const QString&, OpenAs as) {
                       opened.push_back({p, as});
                     });
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    left().setRoot(path("top"));
    settle();
  }
  void TearDown() override {
    running.reset();
    ProgramFolderTest::TearDown();
  }
  FilePanel& left() { return w->panel(1); }
  FolderList* list() { return left().list(); }
  QListWidget* upRow() { return left().upRow(); }
  // Lets the folder watcher see the new folder, as its timer would.
  void settle() {
    left().watchTick();
    w->panel(2).watchTick();
    QCoreApplication::processEvents();
  }
  int rowOf(const QString& name) { return left().model()->rowOf(name); }
  void focusRow(const QString& name) {
    list()->setFocus();
    list()->selectRow(rowOf(name));
  }
  void press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyPress(target, key, mods);
    QTest::keyRelease(target, key, mods);
  }
  QString focusedName() { return QFileInfo(left().focusedPath()).fileName(); }

  test::ScopedRecordingShell shell;
  std::unique_ptr<RunningProgram> running;
  MainWindow* w = nullptr;
  std::vector<Opened> opened;
};

TEST_F(PanelKeysTest, TypingKeysStartTheCommandLine) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    const char* text;
  };
  for (const Case& c : {Case{Qt::Key_N, Qt::NoModifier, "n"}, Case{Qt::Key_N, Qt::ShiftModifier, "n"},
                        Case{Qt::Key_Plus, Qt::KeypadModifier, "+"}, Case{Qt::Key_5, Qt::NoModifier, "5"}}) {
    w->commands().clear();
    focusRow("alpha");
    QTest::keyPress(list(), c.key, c.mods);
    EXPECT_EQ(w->commandLine()->currentText(), c.text);
    EXPECT_TRUE(w->commandLine()->hasFocus() || w->commandLine()->lineEdit()->hasFocus());
    EXPECT_EQ(w->commandLine()->lineEdit()->cursorPosition(), 1);
  }
  w->commands().clear();
  focusRow("alpha");
  QTest::keyPress(list(), Qt::Key_Plus);  // the main keyboard's plus types nothing
  EXPECT_TRUE(w->commandLine()->currentText().isEmpty());
  EXPECT_TRUE(list()->hasFocus());
}

TEST_F(PanelKeysTest, AltLetterCyclesThroughMatchingItems) {
  focusRow("alpha");
  QStringList seen;
  for (int i = 0; i < 4; ++i) {
    QTest::keyPress(list(), Qt::Key_M, Qt::AltModifier);
    seen << focusedName();
  }
  // Folders come first in the list, then the files in name order; the search wraps at the end.
  EXPECT_EQ(seen, (QStringList{"mango", "misc.txt", "melon", "mango"}));
}

TEST_F(PanelKeysTest, UpOnTheFirstItemReachesTheUpRowAndDownComesBack) {
  ASSERT_TRUE(left().upRowShown());
  list()->setFocus();
  list()->selectRow(0);
  QTest::keyPress(list(), Qt::Key_Up);
  EXPECT_TRUE(upRow()->hasFocus());
  EXPECT_TRUE(upRow()->item(0)->isSelected());
  EXPECT_TRUE(list()->selectedRows().isEmpty());
  QTest::keyPress(upRow(), Qt::Key_Down);
  EXPECT_TRUE(list()->hasFocus());
  EXPECT_EQ(list()->focusedRow(), 0);
  EXPECT_FALSE(upRow()->item(0)->isSelected());
}

TEST_F(PanelKeysTest, DoubleClickEntersAFolderAndTheUpRowLeadsBackToIt) {
  focusRow("sub");
  const QRect r = list()->visualRect(left().model()->index(rowOf("sub"), 0));
  QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, r.center());
  EXPECT_EQ(left().root(), path("top/sub"));
  settle();
  EXPECT_TRUE(upRow()->item(0)->isSelected());
  QTest::mouseDClick(upRow()->viewport(), Qt::LeftButton, {}, QPoint(10, 5));
  EXPECT_EQ(left().root(), path("top"));
  settle();
  EXPECT_EQ(focusedName(), "sub");  // the folder just left
}

TEST_F(PanelKeysTest, UpRowClickDropsTheSelectionAndActivatesOnlyForTheLeftButton) {
  FilePanel& right = w->panel(2);
  list()->setFocus();
  list()->selectAll();
  right.setActive(true);
  // A right click is no click: the selection and the active panel stay.
  QTest::mouseClick(upRow()->viewport(), Qt::RightButton, {}, QPoint(10, 5));
  EXPECT_EQ(list()->selectedRows().size(), left().model()->rowCount());
  EXPECT_TRUE(right.isActive());
  QTest::mouseClick(upRow()->viewport(), Qt::LeftButton, {}, QPoint(10, 5));
  EXPECT_TRUE(list()->selectedRows().isEmpty());
  EXPECT_TRUE(left().isActive());
}

TEST_F(PanelKeysTest, UpButtonGoesToTheRootOfTheDrive) {
  left().setRoot(path("top/sub/deep"));
  settle();
  emit left().upButtonClicked();
  const QString root = left().root();
  EXPECT_TRUE(QDir(path("top")).absolutePath().startsWith(root)) << root.toStdString();
  EXPECT_TRUE(left().pair()->isDriveRoot(root));
}

TEST_F(PanelKeysTest, ForcedOpensAndShiftEnter) {
  focusRow("notes.txt");
  QTest::keyPress(list(), Qt::Key_F2);
  QTest::keyPress(list(), Qt::Key_F3);
  QTest::keyPress(list(), Qt::Key_F4);
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened[0].path, path("top/notes.txt"));
  EXPECT_EQ(opened[0].as, OpenAs::Image);
  EXPECT_EQ(opened[1].as, OpenAs::Text);
  EXPECT_EQ(opened[2].as, OpenAs::Music);

  focusRow("sub");
  QTest::keyPress(list(), Qt::Key_Return, Qt::ShiftModifier);
  ASSERT_EQ(shell.calls.size(), 1u);
  EXPECT_EQ(shell.calls[0].target, path("top/sub"));
  EXPECT_EQ(shell.calls[0].kind, test::RecordingShell::Call::Document);
  EXPECT_EQ(left().root(), path("top"));  // handed to the desktop, not entered
}

TEST_F(PanelKeysTest, EnterWithHotTrackOffOpensLikeADoubleClick) {
  ASSERT_EQ(w->lang().hot_track_off, 1);
  focusRow("misc.txt");
  QTest::keyPress(list(), Qt::Key_Return);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].path, path("top/misc.txt"));
  focusRow("sub");
  QTest::keyPress(list(), Qt::Key_Return);
  EXPECT_EQ(left().root(), path("top/sub"));
  settle();
  QTest::keyPress(upRow(), Qt::Key_Backspace);
  EXPECT_EQ(left().root(), path("top"));
}

TEST_F(PanelKeysTest, HotTrackOpensWhatTheCursorStopsOn) {
  w->lang().hot_track_off = 0;
  focusRow("alpha");
  for (int i = 0; i < 3; ++i) press(list(), Qt::Key_Down);
  ASSERT_EQ(opened.size(), 3u);  // every stop asks; the viewer's delay keeps only the last
  EXPECT_EQ(QFileInfo(opened.back().path).fileName(), focusedName());
}

TEST_F(PanelKeysTest, SelectAllTogglesAndNumpadSlashSelectsFiles) {
  focusRow("alpha");
  const int count = left().model()->rowCount();
  QTest::keyPress(list(), Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(list()->selectedRows().size(), count);
  QTest::keyPress(list(), Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(list()->selectedRows().size(), 1);
  EXPECT_EQ(focusedName(), "alpha");
  QTest::keyPress(list(), Qt::Key_Slash, Qt::KeypadModifier);
  EXPECT_EQ(list()->selectedRows().size(), 4);  // the four files, no folder
  QTest::keyPress(list(), Qt::Key_Slash, Qt::KeypadModifier);
  EXPECT_EQ(list()->selectedRows().size(), 1);
}

TEST_F(PanelKeysTest, CtrlF2AddsTheFocusedExtensionOnlyWithAFocusedItem) {
  AutoOpenDialog& lists = *running->program.windows().get<AutoOpenDialog>(16);
  writeFile("top/pic.zzq", "x");
  left().refresh();
  list()->setFocus();
  list()->selectRow(-1);
  list()->setCurrentIndex({});
  QTest::keyPress(list(), Qt::Key_F2, Qt::ControlModifier);
  EXPECT_FALSE(lists.lists().contains(ListKind::Image, ".ZZQ"));
  focusRow("pic.zzq");
  QTest::keyPress(list(), Qt::Key_F2, Qt::ControlModifier);
  EXPECT_TRUE(lists.lists().contains(ListKind::Image, ".ZZQ"));
}

TEST_F(PanelKeysTest, TabMovesToTheOtherPanelAndMakesItActive) {
  focusRow("alpha");
  // The press leaves from one list; the release arrives at the one that took the focus.
  auto tab = [] {
    QTest::keyPress(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Tab);
  };
  tab();
  EXPECT_EQ(QApplication::focusWidget(), w->panel(2).list());
  EXPECT_EQ(left().pair()->activePanel(), 1);
  EXPECT_EQ(w->commandLabel()->text(), w->panel(2).root());
  tab();
  EXPECT_TRUE(list()->hasFocus());
  EXPECT_EQ(left().pair()->activePanel(), 0);
  // Tab pressed elsewhere (the command line) whose focus step lands in the left list: the release there
  // makes that panel the active one too.
  w->panel(2).setActive(true);
  list()->setFocus(Qt::TabFocusReason);
  QTest::keyRelease(list(), Qt::Key_Tab);
  EXPECT_EQ(left().pair()->activePanel(), 0);
  EXPECT_EQ(ui::color(left().pathBar()), w->setup().active_path_color);
}

}  // namespace
}  // namespace tulm

namespace tulm {
namespace {

// The whole program over a folder of texts, with Hot Track on.
class HotTrackProgramTest : public test::ProgramFolderTest {};

TEST_F(HotTrackProgramTest, MovingQuicklyShowsOnlyWhereTheCursorStops) {
  writeFile("data/ver.ver", "5");
  for (const char* f : {"t/a.txt", "t/b.txt", "t/c.txt", "t/d.txt"}) writeFile(f, "text");
  std::unique_ptr<RunningProgram> program = startProgram({});
  MainWindow& w = *program->mainWindow;
  w.lang().hot_track_off = 0;
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  FilePanel& left = w.panel(1);
  left.setRoot(path("t"));
  left.watchTick();
  left.list()->setFocus();
  left.list()->selectRow(0);
  int opens = 0;
  QObject::connect(program->viewer->engine.get(), &ViewerEngine::opened, [&] { ++opens; });
  ViewerEngine& engine = *program->viewer->engine;
  for (int i = 0; i < 3; ++i) {
    QTest::keyPress(left.list(), Qt::Key_Down);
    QTest::keyRelease(left.list(), Qt::Key_Down);
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(opens, 0);  // each step only starts the show delay again
  ASSERT_TRUE(QTest::qWaitFor([&] { return opens > 0; }, 2000));
  EXPECT_EQ(opens, 1);
  EXPECT_EQ(engine.currentFile(), path("t/d.txt"));
  EXPECT_FALSE(engine.t_execute()->isActive());
  // Nothing of the earlier steps is left to open later: a whole show delay more passes without an open.
  QTest::qWait(engine.t_execute()->interval() + 100);
  EXPECT_EQ(opens, 1);
}

}  // namespace
}  // namespace tulm
