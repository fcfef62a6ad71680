#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "app/startup.h"
#include "fake_shell.h"
#include "fake_volumes.h"
#include "message_box_catcher.h"
#include "modal.h"
#include "panels/command_line.h"
#include "panels/command_rules.h"
#include "panels/copy_window.h"
#include "panels/create_dir_window.h"
#include "panels/file_panel.h"
#include "panels/folder_list.h"
#include "panels/panel_pair.h"
#include "program_folder_fixture.h"
#include "shell/main_window.h"
#include "ui/controls.h"
#include "ui/message_window.h"

namespace tulm {
namespace {

// A main window whose volumes are "/" (C:) and a temporary folder standing for D:.
class MainCommandLineTest : public test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    writeFile("data/ver.ver", "5");
    QDir(dir_.path()).mkpath("c/one/two");
    QDir(dir_.path()).mkpath("d/music/old");
    writeFile("c/one/two/file.txt", "x");
    volumes.list = {{"/", "ext4", false}, {path("d"), "ext4", false}};
    w = std::make_unique<MainWindow>(program_);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  }
  void TearDown() override {
    w.reset();
    ProgramFolderTest::TearDown();
  }
  FilePanel& panel(int side) { return w->panel(side); }
  void settle() {
    panel(1).watchTick();
    panel(2).watchTick();
  }
  void type(const QString& text) {
    QLineEdit* edit = w->commandLine()->lineEdit();
    w->commandLine()->setFocus();
    w->commandLine()->setEditText(text);
    QTest::keyPress(edit, Qt::Key_Return);
    QTest::keyRelease(edit, Qt::Key_Return);
    settle();
  }

  test::FakeVolumes volumes;
  platform::ScopedService<platform::Volumes> installVolumes{&volumes};
  test::ScopedRecordingShell shell;
  Program program_;
  std::unique_ptr<MainWindow> w;
};

TEST_F(MainCommandLineTest, AClickInAPanelPutsThePickListAwayAndShowsItsFolder) {
  panel(2).setRoot(path("d/music"));
  settle();
  QLineEdit* edit = w->commandLine()->lineEdit();
  w->commandLine()->setFocus();
  w->commandLine()->setEditText("e.");
  QTest::keyRelease(edit, Qt::Key_Period);
  auto* menubox = ui::find<QListWidget>(w.get(), "menubox");
  ASSERT_TRUE(menubox && menubox->isVisible());
  panel(2).list()->setFocus();
  panel(2).list()->selectRow(0);
  panel(2).listhintClick();
  EXPECT_FALSE(menubox->isVisible());
  EXPECT_EQ(ui::find<QLabel>(w.get(), "comand_label")->text(), path("d/music"));
}

TEST_F(MainCommandLineTest, FolderCommandsMoveTheActivePanel) {
  panel(1).setRoot(path("c/one/two"));
  settle();
  type("CD..");
  EXPECT_EQ(panel(1).root(), path("c/one"));
  type("cd two");
  EXPECT_EQ(panel(1).root(), path("c/one/two"));
  type("CD " + path("d/none"));  // no such folder: the panel stays
  EXPECT_EQ(panel(1).root(), path("c/one/two"));
  type("CD " + path("d/music"));  // a full path
  EXPECT_EQ(panel(1).root(), path("d/music"));
  type("CD " + path("c/one/two/../two"));
  EXPECT_EQ(panel(1).root(), path("c/one/two"));
  type("CD...");
  EXPECT_EQ(panel(1).root(), "/");
  EXPECT_TRUE(w->commandLine()->currentText().isEmpty());
  EXPECT_EQ(w->commandLine()->count(), 6);
}

TEST_F(MainCommandLineTest, DriveLettersFollowTheOtherPanelWithTheirCase) {
  panel(2).setRoot(path("d/music"));
  settle();
  type("D:");  // the other panel is on D: that folder
  EXPECT_EQ(panel(1).root(), path("d/music"));
  panel(1).setRoot(path("c/one"));
  settle();
  type("d:");  // lower case does not match the other panel's drive: the root of D:
  EXPECT_EQ(panel(1).root(), path("d"));
  panel(1).setRoot(path("d/music/old"));
  panel(2).setRoot(path("c"));
  settle();
  type("D:");  // already on D:
  EXPECT_EQ(panel(1).root(), path("d/music/old"));
  type("x:");  // no such drive
  EXPECT_EQ(panel(1).root(), path("d/music/old"));
}

TEST_F(MainCommandLineTest, AddressesFilesAndProgramsGoToTheDesktop) {
  panel(1).setRoot(path("c/one/two"));
  settle();
  type("www.example.org");
  type("Www.example.org");
  type("file.txt");
  type("ls -l \"a b\"");
  ASSERT_EQ(shell.calls.size(), 4u);
  using Call = test::RecordingShell::Call;
  EXPECT_EQ(shell.calls[0].kind, Call::Document);
  EXPECT_EQ(shell.calls[0].target, "www.example.org");
  // Not one of the two spellings of an address: taken as a program name.
  EXPECT_EQ(shell.calls[1].kind, Call::Program);
  EXPECT_EQ(shell.calls[1].target, "Www.example.org");
  EXPECT_EQ(shell.calls[2].kind, Call::Document);
  EXPECT_EQ(shell.calls[2].target, path("c/one/two/file.txt"));
  EXPECT_EQ(shell.calls[2].workingFolder, path("c/one/two"));
  EXPECT_EQ(shell.calls[3].kind, Call::Program);
  EXPECT_EQ(shell.calls[3].target, "ls");
  EXPECT_EQ(shell.calls[3].arguments, (QStringList{"-l", "a b"}));
  EXPECT_EQ(shell.calls[3].workingFolder, path("c/one/two"));
}

TEST_F(MainCommandLineTest, UpperCaseVerIsNoProgramCommand) {
  type("E.VER");
  ASSERT_EQ(shell.calls.size(), 1u);
  EXPECT_EQ(shell.calls[0].target, "E.VER");
}

TEST_F(MainCommandLineTest, PreviewCommandsSetTheViewerShare) {
  type("e.preview max");
  EXPECT_EQ(w->panels().view_share, 98);
  type("e.preview min");
  EXPECT_EQ(w->panels().view_share, 1);
  type("e.preview50");
  EXPECT_EQ(w->panels().view_share, 50);
}

TEST_F(MainCommandLineTest, UpInAnEmptyLineFocusesTheActivePanel) {
  panel(1).setRoot(path("c/one"));
  settle();
  panel(1).list()->selectRow(-1);
  panel(1).list()->setCurrentIndex({});
  w->commandLine()->setFocus();
  QTest::keyPress(w->commandLine()->lineEdit(), Qt::Key_Up);
  QTest::keyRelease(w->commandLine()->lineEdit(), Qt::Key_Up);
  EXPECT_EQ(QApplication::focusWidget(), panel(1).upRow());
}

TEST_F(MainCommandLineTest, RemoveAndMakeFolderAskForTheirEntries) {
  QStringList removed;
  QList<QPair<int, QString>> made;
  QObject::connect(w.get(), &MainWindow::removeRequested, [&](const QString& p) { removed << p; });
  QObject::connect(w.get(), &MainWindow::makeFolderRequested, [&](int side, const QString& name) {
    made.append({side, name});
  });
  panel(1).setRoot(path("c/one/two"));
  panel(2).setRoot(path("d"));
  settle();
  type("RM file.txt");
  type("DEL " + path("d/music"));
  panel(2).pair()->setActivePanel(1);
  type("MD new folder");
  EXPECT_EQ(removed, (QStringList{path("c/one/two/file.txt"), path("d/music")}));
  ASSERT_EQ(made.size(), 1);
  EXPECT_EQ(made[0].first, 2);
  EXPECT_EQ(made[0].second, "new folder");
}

}  // namespace
}  // namespace tulm

namespace tulm {
namespace {

// The whole program: RM, DEL and MD reach the real file-operation windows.
class ProgramCommandLineTest : public test::ProgramFolderTest {
 protected:
  void type(MainWindow& w, const QString& text) {
    w.commandLine()->setEditText(text);
    QTest::keyRelease(w.commandLine()->lineEdit(), Qt::Key_Return);
  }
};

TEST_F(ProgramCommandLineTest, RemoveDeletesExactlyTheNamedEntryAfterTheQuestion) {
  writeFile("data/ver.ver", "5");
  writeFile("f/a.txt", "a");
  writeFile("f/b.txt", "b");
  writeFile("f/a.txt.bak", "keep");
  writeFile("g/c.txt", "c");
  std::unique_ptr<RunningProgram> program = startProgram({});
  MainWindow& w = *program->mainWindow;
  MessageWindow& messages = *program->program.windows().get<MessageWindow>(2);
  w.panel(1).setRoot(path("f"));
  // Nothing chose a delete mode yet, so each entry is asked about first: the question must come.
  auto typeAnswering = [&](const QString& command, bool yes) {
    test::ModalAction answer("TForm2", [&](QWidget*) { yes ? messages.yesClick() : messages.noClick(); });
    type(w, command);
  };
  typeAnswering("RM a.txt", true);
  EXPECT_FALSE(exists("f/a.txt"));
  EXPECT_TRUE(exists("f/a.txt.bak"));
  typeAnswering("DEL " + path("g/c.txt"), false);
  EXPECT_TRUE(exists("g/c.txt"));  // answered No
  typeAnswering("DEL " + path("g/c.txt"), true);
  EXPECT_FALSE(exists("g/c.txt"));
  EXPECT_TRUE(exists("f/b.txt"));
}

// Once the Copy window has been shown the delete mode is "Delete All", so nothing would be asked.
TEST_F(ProgramCommandLineTest, RemoveRefusesDotsAndTheShownFoldersWithAMessage) {
  writeFile("data/ver.ver", "5");
  writeFile("top/f/inner/keep.txt", "k");
  writeFile("top/other/keep.txt", "k");
  writeFile("top/f/inner/gone.txt", "g");
  QDir(dir_.path()).mkpath("top/f/inner/sub");
  ASSERT_EQ(::symlink(path("top/f").toUtf8().constData(), path("top/f/inner/up").toUtf8().constData()), 0);
  std::unique_ptr<RunningProgram> program = startProgram({});
  MainWindow& w = *program->mainWindow;
  CopyWindow& copy = *program->program.windows().get<CopyWindow>(9);
  ASSERT_TRUE(copy.requestCopy(path("top"), {"x"}, path("top")));
  copy.noClick();
  ASSERT_EQ(copy.deleteMode(), 1);
  w.panel(1).setRoot(path("top/f/inner"));
  w.panel(2).setRoot(path("top/other"));
  w.panel(1).pair()->setActivePanel(0);
  test::MessageBoxCatcher boxes;
  const QStringList refused = {"RM ..",
                               "RM .",
                               "DEL ../..",
                               "RM sub/../..",
                               "RM ",
                               "RM " + path("top/f/inner"),
                               "DEL " + path("top"),
                               "RM " + path("top/other"),
                               "RM up/inner"};  // the shown folder again, through a link
  for (const QString& command : refused) type(w, command);
  EXPECT_EQ(boxes.texts.size(), refused.size()) << boxes.texts.join("\n").toStdString();
  EXPECT_EQ(boxes.texts.count(kRemoveDotsRefusal), 4);
  EXPECT_TRUE(exists("top/f/inner/keep.txt"));
  EXPECT_TRUE(exists("top/other/keep.txt"));
  EXPECT_TRUE(exists("top/f/inner/sub"));
  // A link to a folder above is only a link: it goes, and so does a plain name.
  type(w, "RM up");
  type(w, "RM gone.txt");
  EXPECT_FALSE(QFileInfo(path("top/f/inner/up")).isSymLink());
  EXPECT_FALSE(exists("top/f/inner/gone.txt"));
  EXPECT_TRUE(exists("top/f/inner/keep.txt"));
  EXPECT_EQ(boxes.texts.size(), refused.size());
}

TEST_F(ProgramCommandLineTest, MakeFolderInTheRightPanelKeepsTheTypedName) {
  writeFile("data/ver.ver", "5");
  QDir(dir_.path()).mkpath("right");
  std::unique_ptr<RunningProgram> program = startProgram({});
  MainWindow& w = *program->mainWindow;
  w.panel(2).setRoot(path("right"));
  w.panel(2).pair()->setActivePanel(1);
  CreateDirWindow& createDir = *program->program.windows().get<CreateDirWindow>(18);
  QString shownName;
  test::ModalAction answer("TForm18", [&](QWidget*) {
    if (auto* edit = createDir.findChild<QLineEdit*>("Edit1")) shownName = edit->text();
    createDir.yesClick();
  });
  type(w, "MD new folder");
  EXPECT_EQ(shownName, "new folder");
  EXPECT_TRUE(QFileInfo(path("right/new folder")).isDir());
  EXPECT_TRUE(w.commandLine()->currentText().isEmpty());
}

}  // namespace
}  // namespace tulm
