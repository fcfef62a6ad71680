// The program manager: list order and duplicates, the dialog's layout and file, and the main menu's
// "Open File Or Program" entries in the running program.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTest>

#include "app/startup.h"
#include "fake_shell.h"
#include "program_folder_fixture.h"
#include "shell/main_window.h"
#include "tools/program_list.h"
#include "tools/program_manager_window.h"
#include "ui/controls.h"

namespace tulm {
namespace {

TEST(ProgramList, OrderIsByFileNameBytewiseUpperCaseFirstAndEqualNamesKeepTheirOrder) {
  QStringList list{"/b/zeta", "/a/alpha", "/c/Zeta", "/y/alpha", "/d/Alpha"};
  sortPrograms(list);
  EXPECT_EQ(list, (QStringList{"/d/Alpha", "/c/Zeta", "/a/alpha", "/y/alpha", "/b/zeta"}));
}

TEST(ProgramList, AddingTakesEachPathOnceAndRefusesBlanks) {
  QStringList list{"/usr/bin/vim"};
  EXPECT_TRUE(addProgram(list, "/opt/Abc"));
  EXPECT_EQ(list.first(), "/opt/Abc") << "a name that sorts first goes to the top";
  EXPECT_FALSE(addProgram(list, "/opt/Abc"));
  EXPECT_FALSE(addProgram(list, ""));
  EXPECT_FALSE(addProgram(list, " "));
  EXPECT_TRUE(addProgram(list, "/opt/abc")) << "case counts";
  EXPECT_EQ(list.size(), 3);
}

class ProgramManager : public test::ProgramFolderTest {
 protected:
  SetupRecord setup_{};
};

TEST_F(ProgramManager, AddTwiceAddsOnceEmptiesTheEditAndCloseWritesTheList) {
  writeFile("data/programs.dat", "/usr/bin/vim\r\n/usr/bin/emacs\r\n");
  ProgramManagerWindow w(setup_);
  EXPECT_EQ(w.programs(), (QStringList{"/usr/bin/emacs", "/usr/bin/vim"}));
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  w.edit()->setFocus();
  for (int i = 0; i < 2; ++i) {
    w.edit()->setText("/home/u/Ardour");
    QTest::keyClick(w.edit(), Qt::Key_Return);
    EXPECT_TRUE(w.edit()->text().isEmpty());
  }
  EXPECT_EQ(w.programs(), (QStringList{"/home/u/Ardour", "/usr/bin/emacs", "/usr/bin/vim"}));
  QTest::keyClick(w.list(), Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(readFile("data/programs.dat"), "/home/u/Ardour\r\n/usr/bin/emacs\r\n/usr/bin/vim\r\n");

  w.list()->selectAll();
  w.Panel1Click();
  w.Panel4Click();
  EXPECT_TRUE(exists("data/programs.dat"));
  EXPECT_EQ(readFile("data/programs.dat"), "");
}

TEST_F(ProgramManager, LayoutFollowsTheWindowSize) {
  ProgramManagerWindow w(setup_);
  w.show();
  w.resize(500, 400);
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.size() == QSize(500, 400); }));
  auto at = [&](const char* name) { return w.findChild<QWidget*>(name)->geometry(); };
  EXPECT_EQ(at("ListBox1").size(), QSize(481, 296));
  const int listBottom = at("ListBox1").y() + 296;
  EXPECT_EQ(at("Panel1").y(), listBottom + 4);
  EXPECT_EQ(at("Panel4").topLeft(), QPoint(410, listBottom + 4));
  const int panel1Bottom = at("Panel1").y() + at("Panel1").height();
  EXPECT_EQ(at("Edit1").y(), panel1Bottom + 4);
  EXPECT_EQ(at("Edit1").width(), 385);
  EXPECT_EQ(at("Panel3").topLeft(), QPoint(365, panel1Bottom + 2));
  EXPECT_EQ(at("Panel2").topLeft(), QPoint(410, panel1Bottom + 2));
}

class ProgramMenu : public ProgramManager {
 protected:
  void start() {
    writeFile("data/ver.ver", "5");
    running_ = startProgram({});
  }
  void TearDown() override {
    running_.reset();
    ProgramManager::TearDown();
  }
  QMenu* programsMenu() {
    QMenu* main = running_->mainWindow->mainMenu();
    emit main->aboutToShow();
    return ui::find<QMenu>(main, "OpenFileOrProgram1Menu");
  }
  std::unique_ptr<RunningProgram> running_;
  test::ScopedRecordingShell shell_;
};

TEST_F(ProgramMenu, EmptyListHidesTheEntryAndSameNamesInTwoFoldersShowTwice) {
  start();
  EXPECT_FALSE(programsMenu()->menuAction()->isVisible());
  running_.reset();

  const QString tool = path("bin/tool");
  writeFile("bin/tool", "#!/bin/sh\n");
  QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  writeFile("data/programs.dat", ("/docs/tool\r\n" + tool + "\r\n").toUtf8());
  start();
  QMenu* menu = programsMenu();
  EXPECT_TRUE(menu->menuAction()->isVisible());
  ASSERT_EQ(menu->actions().size(), 2);
  EXPECT_EQ(menu->actions()[0]->text(), "tool");
  EXPECT_EQ(menu->actions()[1]->text(), "tool");
  EXPECT_EQ(menu->actions()[0]->toolTip(), "/docs/tool");

  // A program is started in its folder; anything else is opened as a document.
  menu->actions()[0]->trigger();
  menu->actions()[1]->trigger();
  ASSERT_EQ(shell_.calls.size(), 2u);
  EXPECT_EQ(shell_.calls[0].kind, test::RecordingShell::Call::Document);
  EXPECT_EQ(shell_.calls[0].target, "/docs/tool");
  EXPECT_EQ(shell_.calls[0].workingFolder, "/docs");
  EXPECT_EQ(shell_.calls[1].kind, test::RecordingShell::Call::Program);
  EXPECT_EQ(shell_.calls[1].target, tool);
  EXPECT_EQ(shell_.calls[1].workingFolder, path("bin"));
}

}  // namespace
}  // namespace tulm
