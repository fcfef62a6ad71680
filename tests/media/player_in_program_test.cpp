// The viewer's player in the whole program: made with the viewer, so the skin reaches its toolbar's pictures
// from the start, and the tray's "Play List" is a sub-menu of the play list's entries.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>

#include "app/startup.h"
#include "app/viewer_attachment.h"
#include "core/settings_records.h"
#include "media/main_player.h"
#include "media_files.h"
#include "panels/file_panel.h"
#include "panels/panel_pair.h"
#include "program_folder_fixture.h"
#include "shell/main_window.h"
#include "ui/controls.h"
#include "ui/menu_painters.h"
#include "ui/picture.h"
#include "viewers/viewer_engine.h"

namespace tulm {
namespace {

class PlayerInProgramTest : public test::ProgramFolderTest {
 protected:
  void TearDown() override {
    running.reset();
    ProgramFolderTest::TearDown();
  }
  std::unique_ptr<RunningProgram> running;
};

TEST_F(PlayerInProgramTest, TheSkinsBitmapsReplaceTheToolbarsPicturesFromTheStart) {
  installShippedResources();
  QImage red(27, 27, QImage::Format_RGB32);
  red.fill(Qt::red);
  QDir().mkpath(path("Skins/Red"));
  ASSERT_TRUE(red.save(path("Skins/Red/play.bmp"), "BMP"));
  ASSERT_TRUE(red.save(path("Skins/Red/lock2.bmp"), "BMP"));
  LangRecord lang = defaultLangRecord();
  setText(lang.skin_name, "Red");
  writeFile("data/lang.dat", QByteArray(reinterpret_cast<const char*>(&lang), sizeof lang));
  running = startProgram({});
  QWidget* panel = running->viewer->engine->musikPanel();
  auto picture = [panel](const char* name) { return panel->findChild<ui::Picture*>(name); };
  // Every bitmap of the player's part of the skin has its picture before anything played.
  for (const char* name : {"tbi19", "tbi20", "tbi21", "tbi32", "tbi22", "tbi23", "tbi24", "tbi25", "tbi26", "tbi27",
                           "tbi28", "tbi29", "tbi30", "tbi31", "musik_lock1", "musik_lock2"}) {
    ASSERT_TRUE(picture(name)) << name;
    EXPECT_FALSE(picture(name)->pixmap().isNull()) << name;
  }
  const QRgb shown = QColor(Qt::red).rgb();
  EXPECT_EQ(picture("tbi21")->pixmap().toImage().pixel(1, 1), shown);
  EXPECT_EQ(picture("musik_lock2")->pixmap().toImage().pixel(1, 1), shown);
  EXPECT_NE(picture("tbi32")->pixmap().toImage().pixel(13, 13), shown);
  EXPECT_NE(picture("musik_lock1")->pixmap().toImage().pixel(12, 15), shown);
}

TEST_F(PlayerInProgramTest, TheTraysPlayListIsASubMenuOfTheEntriesWithThePlayingOneBold) {
  ASSERT_FALSE(test::mediaFiles().folder.isEmpty()) << test::mediaFilesError().toStdString();
  installShippedResources();
  QDir().mkpath(path("music"));
  ASSERT_TRUE(QFile::copy(test::mediaFiles().wav, path("music/a.wav")));
  ASSERT_TRUE(QFile::copy(test::mediaFiles().ogg, path("music/b.ogg")));
  running = startProgram({});
  MainWindow& main = *running->mainWindow;
  FilePanel* left = main.panelPair().panel(main.panelPair().activePanel() + 1);
  left->setRoot(path("music"));
  left->watchTick();
  running->viewer->engine->open(path("music/a.wav"), {}, {}, {}, ForceKind::None, true);
  MainPlayer& player = *running->program.find<MainPlayer>();
  ASSERT_TRUE(player.exists());
  ASSERT_EQ(player.playList().size(), 2);

  QAction* item = ui::find<QAction>(main.trayMenu(), "PlayList2");
  ASSERT_TRUE(item);
  QMenu* list = item->menu();
  ASSERT_TRUE(list);  // a sub-menu of "Player", not a menu at the cursor
  emit list->aboutToShow();
  ASSERT_EQ(list->actions().size(), 2);
  EXPECT_EQ(list->actions()[0]->text(), "a.wav");
  EXPECT_EQ(list->actions()[0]->toolTip(), path("music/a.wav"));
  EXPECT_TRUE(ui::menuItemBold(list->actions()[0]));
  EXPECT_FALSE(ui::menuItemBold(list->actions()[1]));
  EXPECT_EQ(ui::helpContext(list->actions()[1]), 999);
  EXPECT_TRUE(dynamic_cast<ui::MainMenuPainter*>(list->style()));  // drawn as the tray menu

  list->actions()[1]->trigger();
  player.t_musikTimer();
  EXPECT_EQ(player.fileName(), path("music/b.ogg"));
  emit list->aboutToShow();  // made anew: the new current entry is bold
  ASSERT_EQ(list->actions().size(), 2);
  EXPECT_FALSE(ui::menuItemBold(list->actions()[0]));
  EXPECT_TRUE(ui::menuItemBold(list->actions()[1]));
}

}  // namespace
}  // namespace tulm
