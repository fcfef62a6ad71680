// The viewer's player in the whole program: made with the viewer, so the skin reaches its toolbar's pictures
// from the start, and the tray's "Play List" is a sub-menu of the play list's entries.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <algorithm>
#include <set>

#include "app/startup.h"
#include "app/viewer_attachment.h"
#include "core/language_table.h"
#include "core/message_texts.h"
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
    resetMessageTexts();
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
  ASSERT_TRUE(QTest::qWaitFor([&] { return player.control() && !player.control()->opening(); }, 5000));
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

// A language file reaches every entry of the player menu that the line table names, in the sub-menu that holds it.
TEST_F(PlayerInProgramTest, ALanguageFileReachesThePlayerMenusEntriesWhereTheMenuHoldsThem) {
  QByteArray lines;
  for (int i = 0; i < kLanguageLines; ++i) lines += "L" + QByteArray::number(i) + "\r\n";
  writeFile("Language/Test.lng", lines);
  LangRecord lang = defaultLangRecord();
  setText(lang.language_name, "Test");
  writeFile("data/lang.dat", QByteArray(reinterpret_cast<const char*>(&lang), sizeof lang));
  running = startProgram({});
  QMenu* top = running->program.find<MainPlayer>()->playerMenu();
  ASSERT_TRUE(top);
  const std::pair<QString, std::vector<const char*>> holders[] = {
      {"pm_musik_bar",
       {"ShowHide1", "ExtraWindow1", "BeginHome1", "PreviousUp1", "PausePlaySpace1", "NextDown1", "ExitEsc1", "pm_mode",
        "pm_position", "pm_set_position", "Volume1", "PlayList1"}},
      {"pm_mode", {"Normal1", "Random3", "Preview2", "Preview1"}},
      {"Preview1", {"pm_from", "pm_time"}},
      {"pm_from", {"Begin1", "Random1"}},
      {"pm_position", {"pm1", "pm6"}},
      {"pm_set_position", {"Begin2", "Random2", "End1"}},
      {"Volume1", {"Mute1", "Maxim1"}},
  };
  std::set<int> reached;
  for (const auto& [holder, names] : holders) {
    QMenu* menu = holder == top->objectName() ? top : top->findChild<QMenu*>(holder);
    ASSERT_TRUE(menu) << holder.toStdString();
    for (const char* name : names) {
      const LineTarget* target = findTarget(1, name, TextTarget::Caption);
      ASSERT_TRUE(target) << name;
      const QList<QAction*> actions = menu->actions();
      auto it = std::find_if(actions.begin(), actions.end(), [&](QAction* a) { return a->objectName() == name; });
      ASSERT_NE(it, actions.end()) << name << " is not in " << holder.toStdString();
      EXPECT_EQ((*it)->text(), "L" + QString::number(target->line)) << name;
      reached.insert(target->line);
    }
  }
  EXPECT_EQ(reached.size(), 27u);  // lines 101 to 127
  EXPECT_EQ(*reached.begin(), 101);
  EXPECT_EQ(*reached.rbegin(), 127);
}

// The program closing while the player's control is still being made: nothing plays, crashes or stays behind.
TEST_F(PlayerInProgramTest, ClosingWhileThePlayersControlIsMadeLeavesNothingBehind) {
  ASSERT_FALSE(test::mediaFiles().folder.isEmpty()) << test::mediaFilesError().toStdString();
  installShippedResources();
  running = startProgram({});
  running->viewer->engine->open(test::mediaFiles().wav, {}, {}, {}, ForceKind::None, true);
  ASSERT_TRUE(running->program.find<MainPlayer>()->loading());
  running.reset();
}

// The program closing while a file plays: the player's mpv handle, destroyed on a worker, is gone once the modules'
// parts are, so no worker outlives the application.
TEST_F(PlayerInProgramTest, ClosingDuringPlaybackEndsThePlayerWithTheProgram) {
  ASSERT_FALSE(test::mediaFiles().folder.isEmpty()) << test::mediaFilesError().toStdString();
  installShippedResources();
  running = startProgram({});
  running->viewer->engine->open(test::mediaFiles().wav, {}, {}, {}, ForceKind::None, true);
  MainPlayer& player = *running->program.find<MainPlayer>();
  ASSERT_TRUE(QTest::qWaitFor([&] { return player.control() && player.control()->duration() > 0; }, 5000));
  running->program.releaseParts();  // the first step of the close, where the modules' parts go
  EXPECT_EQ(media::retiredMpvHandlesInFlight(), 0);
  running.reset();
}

}  // namespace
}  // namespace tulm
