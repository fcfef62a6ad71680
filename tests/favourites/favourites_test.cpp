// The favourite folders: captions and the add rule, the dialog's cancel copy and file, and pm_menu in the
// running program.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTest>

#include "app/startup.h"
#include "modal.h"
#include "panels/favourite_folders.h"
#include "panels/favourite_menu.h"
#include "panels/favourite_window.h"
#include "panels/file_panel.h"
#include "panels/panel_pair.h"
#include "program_folder_fixture.h"
#include "shell/main_window.h"
#include "ui/controls.h"

namespace tulm {
namespace {

TEST(FavouriteCaption, LastFolderNameWithOrWithoutFinalSlashAndTheRootAsDrive) {
  const std::pair<const char*, const char*> cases[] = {
      {"/", "C>"},         {"/home/user/Photos", "Photos"}, {"/home/user/Photos/", "Photos"}, {"/tmp", "tmp"},
      {"/a b/c.d", "c.d"},
  };
  for (const auto& [path, caption] : cases) EXPECT_EQ(favouriteCaption(path), caption) << path;
}

class Favourites : public test::ProgramFolderTest {
 protected:
  QString folder(const QString& name) const {
    QDir().mkpath(work_.path() + "/" + name);
    return work_.path() + "/" + name;
  }
  QStringList items(const FavouriteWindow& w) const { return w.folders(); }
  QTemporaryDir work_;
};

TEST_F(Favourites, AddRuleRefusesBlanksDuplicatesAndMissingFoldersButTakesAFinalSlashAsAnotherEntry) {
  QStringList list;
  const QString a = folder("a");
  EXPECT_TRUE(addFavourite(list, a));
  EXPECT_FALSE(addFavourite(list, a));
  EXPECT_FALSE(addFavourite(list, ""));
  EXPECT_FALSE(addFavourite(list, " "));
  EXPECT_FALSE(addFavourite(list, work_.path() + "/missing"));
  EXPECT_TRUE(addFavourite(list, a + "/"));
  EXPECT_EQ(list, (QStringList{a, a + "/"}));
  EXPECT_EQ(favouriteCaption(list[0]), favouriteCaption(list[1]));
}

TEST_F(Favourites, StornoAfterDeletingTwoLeavesTheListAndTheFileUnchanged) {
  const QByteArray file = (folder("a") + "\r\n" + folder("b") + "\r\n" + folder("c") + "\r\n").toUtf8();
  writeFile("data/menu.dat", file);
  FavouriteWindow w(SetupRecord{});
  ASSERT_EQ(items(w).size(), 3);
  test::ModalAction act("TForm17", [&](QWidget*) {
    w.list()->item(0)->setSelected(true);
    w.list()->item(2)->setSelected(true);
    w.Panel1Click();
    EXPECT_EQ(items(w), QStringList{folder("b")});
    w.Panel9Click();
  });
  w.Configure1Click();
  EXPECT_EQ(items(w), (QStringList{folder("a"), folder("b"), folder("c")}));
  EXPECT_EQ(readFile("data/menu.dat"), file);
}

TEST_F(Favourites, AddCurrentDirThenCancelRemovesItAgainAndOkWritesTheFile) {
  FavouriteWindow w(SetupRecord{});
  {
    test::ModalAction act("TForm17", [&](QWidget*) {
      EXPECT_EQ(items(w), QStringList{folder("x")});
      EXPECT_FALSE(w.addRowShown());
      QTest::keyClick(w.list(), Qt::Key_Escape);
    });
    w.Addcurrentdir1Click(folder("x"));
  }
  EXPECT_TRUE(items(w).isEmpty());
  EXPECT_FALSE(exists("data/menu.dat")) << "only a confirmation writes";
  {
    test::ModalAction act("TForm17", [&](QWidget*) { w.Button3Click(); });
    w.Addcurrentdir1Click(folder("x"));
  }
  EXPECT_EQ(readFile("data/menu.dat"), (folder("x") + "\r\n").toUtf8());
  // A folder already listed adds nothing, and the dialog still opens.
  test::ModalAction act("TForm17", [&](QWidget*) { w.Button3Click(); });
  w.Addcurrentdir1Click(folder("x"));
  EXPECT_EQ(items(w).size(), 1);
}

TEST_F(Favourites, TheAddRowTakesATypedFolderAndHidesAgain) {
  FavouriteWindow w(SetupRecord{});
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  w.Button1Click();
  ASSERT_TRUE(w.addRowShown());
  QTest::keyClicks(w.edit(), folder("typed"));
  QTest::keyClick(w.edit(), Qt::Key_Return);
  EXPECT_FALSE(w.addRowShown());
  EXPECT_TRUE(w.edit()->text().isEmpty());
  EXPECT_EQ(items(w), QStringList{folder("typed")});
  EXPECT_TRUE(w.isVisible()) << "Enter in the add row does not confirm the dialog";
}

class FavouriteMenuInProgram : public Favourites {
 protected:
  void SetUp() override {
    Favourites::SetUp();
    writeFile("data/ver.ver", "5");
  }
  void start() {
    running_ = startProgram({});
    running_->mainWindow->show();
  }
  void TearDown() override {
    running_.reset();
    Favourites::TearDown();
  }
  FavouriteMenu& menu() { return running_->program.need<FavouriteMenu>(); }
  QStringList captions() {
    menu().rebuild();
    QStringList c;
    for (QAction* a : menu().menu()->actions())
      if (a->isVisible()) c << (a->isSeparator() ? QString("-") : a->text());
    return c;
  }
  std::unique_ptr<RunningProgram> running_;
};

TEST_F(FavouriteMenuInProgram, EntriesCaptionsSeparatorAndChoosingOne) {
  start();
  EXPECT_EQ(captions(), (QStringList{"Add current dir", "Configure..."})) << "no separator without favourites";
  running_.reset();

  writeFile("data/menu.dat", ("/\r\n" + folder("Photos") + "\r\n" + folder("gone") + "\r\n").toUtf8());
  QDir(folder("gone")).removeRecursively();
  start();
  EXPECT_EQ(captions(), (QStringList{"C>", "Photos", "gone", "-", "Add current dir", "Configure..."}));
  QAction* photos = menu().menu()->actions().value(1);
  EXPECT_EQ(photos->toolTip(), folder("Photos"));
  EXPECT_EQ(ui::tag(photos), FavouriteMenu::kFavouriteTag);

  PanelPair& pair = running_->program.need<PanelPair>();
  pair.setActivePanel(1);
  photos->trigger();
  EXPECT_EQ(pair.panel(2)->root(), folder("Photos"));
  menu().menu()->actions().value(2)->trigger();
  EXPECT_EQ(pair.panel(2)->root(), folder("Photos")) << "a folder that is gone changes nothing";
}

TEST_F(FavouriteMenuInProgram, ADoubleClickOnAPathCaptionOpensTheMenuBelowIt) {
  start();
  FilePanel* right = running_->program.need<PanelPair>().panel(2);
  QTest::mouseDClick(right->pathBar(), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return menu().menu()->isVisible(); }));
  const QPoint below = right->pathBarFrame()->mapToGlobal(QPoint(0, right->pathBarFrame()->height()));
  EXPECT_EQ(menu().menu()->pos().y(), below.y());
  // Near the screen's right edge the menu is moved left to stay on the screen.
  EXPECT_LE(menu().menu()->pos().x(), below.x());
  menu().menu()->hide();
}

}  // namespace
}  // namespace tulm
