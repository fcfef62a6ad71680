// The player in the viewer with generated clips and null outputs: the play list from the panel, the question,
// the next-track rules at the end of a track, the toolbar's buttons, volume, held seeking and host moves.
#include "media/main_player.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "../viewers/viewer_engine_fixture.h"
#include "media/full_screen_window.h"
#include "media/play_list_question.h"
#include "media/player_toolbar.h"
#include "media/video_window.h"
#include "media_files.h"
#include "modal.h"
#include "ui/menu_painters.h"

namespace tulm {
namespace {

using media::PlayList;

class MainPlayerTest : public test::ViewerEngineTest {
 protected:
  void SetUp() override {
    ViewerEngineTest::SetUp();
    ASSERT_FALSE(test::mediaFiles().folder.isEmpty()) << test::mediaFilesError().toStdString();
    engine->setPlayer(&player);
    sources.panelItems = [this] { return panel; };
    sources.selectedItems = [this] { return selected; };
    sources.inMusicList = [this](const QString& e) { return lists.contains(ListKind::Music, e); };
    sources.askPlayList = [this] {
      ++asked;
      return answer;
    };
    sources.random = [] { return 0u; };
    player.setSources(sources);
    QObject::connect(&player, &MainPlayer::clearViewerRequested, engine.get(),
                     [this] { engine->open("999", {}, {}, {}, ForceKind::None, true); });
  }
  void TearDown() override {
    player.release();
    ViewerEngineTest::TearDown();
  }

  // A copy of a generated clip under a name of our own in the folder "music".
  QString clip(const QString& source, const QString& name) {
    folder("music");
    const QString to = path("music/" + name);
    QFile::copy(source, to);
    return to;
  }
  // Opens as the viewer does and waits for the control, which a worker makes, and for its file to start or fail.
  void openNow(const QString& p) {
    ViewerEngineTest::openNow(p);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player.loading(); }, 5000));
    settle();
  }
  // Waits until the file the control was asked to play has started or failed.
  void settle() {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player.control() || !player.control()->opening(); }, 5000));
  }
  media::PlayerToolbar& bar() { return *player.toolbar(); }
  // Ends the playing track as "End" does, lets the track timer see it and waits for the next track's start.
  void endTrack() {
    settle();
    player.endClick();
    player.t_musikTimer();
    settle();
  }

  MainPlayer player;
  PlayerSources sources;
  QStringList panel, selected;
  int asked = 0;
  PlayListChoice answer = PlayListChoice::PlayFolder;
};

TEST_F(MainPlayerTest, ThePanelsMusicBecomesThePlayListAndAutoformatPlaysTheNextMp3) {
  const auto& f = test::mediaFiles();
  panel = {clip(f.text, "notes.txt"), clip(f.mp3, "a.mp3"), clip(f.wav, "b.wav"), clip(f.mp3, "c.mp3")};
  openNow(panel[1]);
  ASSERT_TRUE(player.exists());
  EXPECT_EQ(player.playList().size(), 3);
  EXPECT_EQ(player.playList().current(), 0);
  EXPECT_EQ(bar().play->text(), "Pause");
  EXPECT_TRUE(bar().play->isVisible());
  EXPECT_TRUE(bar().bar->isVisible());
  EXPECT_TRUE(player.trackTimer()->isActive());

  endTrack();  // Autoplay: the wave after the first MP3
  EXPECT_EQ(player.fileName(), panel[2]);
  QTest::mouseClick(bar().rule, Qt::LeftButton);
  EXPECT_EQ(player.nextRule(), media::NextRule::Autoformat);
  endTrack();  // from a wave the next wave is itself
  EXPECT_EQ(player.fileName(), panel[2]);

  player.playEntry(0);
  player.t_musikTimer();
  ASSERT_EQ(player.fileName(), panel[1]);
  endTrack();
  EXPECT_EQ(player.fileName(), panel[3]);
  endTrack();  // wraps past the end to the first MP3
  EXPECT_EQ(player.fileName(), panel[1]);
  EXPECT_EQ(engine->mainButtonHint().section('\n', 0, 0), "a.mp3");
}

// The control waits for its mpv handle, made on a worker: the open returns at once, the file chosen last plays, and
// letting the player go or deleting it meanwhile leaves nothing behind.
TEST_F(MainPlayerTest, TheControlIsMadeOnAWorkerAndTheFileChosenLastPlays) {
  const auto& f = test::mediaFiles();
  panel = {clip(f.wav, "a.wav"), clip(f.ogg, "b.ogg")};
  ViewerEngineTest::openNow(panel[0]);
  EXPECT_TRUE(player.loading());
  EXPECT_TRUE(player.exists());
  EXPECT_FALSE(player.control());
  EXPECT_EQ(engine->video()->cursor().shape(), Qt::BusyCursor);
  ViewerEngineTest::openNow(panel[1]);  // in the list: no question, it replaces the first
  EXPECT_EQ(asked, 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !player.loading(); }, 5000));
  ASSERT_TRUE(player.control());
  EXPECT_EQ(player.fileName(), panel[1]);
  EXPECT_EQ(player.playList().current(), 1);
  EXPECT_EQ(engine->video()->findChildren<media::MediaPlayer*>().size(), 1);
  EXPECT_EQ(engine->video()->cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(bar().play->text(), "Pause");

  player.release();
  ViewerEngineTest::openNow(panel[0]);
  ASSERT_TRUE(player.loading());
  player.release();  // the viewer moved on before the control was there
  EXPECT_FALSE(player.exists());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !player.makingControl(); }, 5000));
  EXPECT_FALSE(player.exists());
  EXPECT_TRUE(engine->video()->findChildren<media::MediaPlayer*>().isEmpty());

  {
    MainPlayer gone;
    engine->setPlayer(&gone);
    ViewerEngineTest::openNow(panel[0]);
    EXPECT_TRUE(gone.loading());
  }  // deleted while its control is made
  engine->setPlayer(&player);
  QTest::qWait(0);  // the handle's delivery, had it been posted to the deleted player
  EXPECT_TRUE(engine->video()->findChildren<media::MediaPlayer*>().isEmpty());
}

TEST_F(MainPlayerTest, TheQuestionComesOnlyForAFileOutsideThePlayList) {
  const auto& f = test::mediaFiles();
  panel = {clip(f.wav, "a.wav"), clip(f.ogg, "b.ogg")};
  openNow(panel[0]);
  EXPECT_EQ(asked, 0);  // nothing played before
  openNow(panel[1]);    // in the list: played without asking
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(player.fileName(), panel[1]);

  const QString other = clip(f.mp3, "other.mp3");
  answer = PlayListChoice::AddFile;
  openNow(other);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(player.fileName(), panel[1]);  // the music goes on
  EXPECT_EQ(player.playList().size(), 3);
  answer = PlayListChoice::No;
  openNow(clip(f.wav, "new.wav"));
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(player.playList().size(), 3);
  EXPECT_TRUE(player.exists());
  EXPECT_EQ(engine->mainButtonState(), 8);
}

TEST_F(MainPlayerTest, TheRuleButtonCyclesWithRepeatAndTheOtherButtonsShowTheirState) {
  panel = {clip(test::mediaFiles().wav, "a.wav")};
  openNow(panel[0]);
  QTest::mouseClick(bar().rule, Qt::RightButton);
  EXPECT_EQ(bar().rule->text(), "No play next media");
  EXPECT_EQ(bar().repeat->text(), "Repead on");
  QTest::mouseClick(bar().rule, Qt::LeftButton);
  EXPECT_EQ(bar().rule->text(), "Autoplay");
  EXPECT_EQ(bar().repeat->text(), "Repead off");
  QTest::mouseClick(bar().play, Qt::LeftButton);
  EXPECT_EQ(bar().play->text(), "Play");
  EXPECT_EQ(player.control()->PlayState(), media::MediaPlayer::State::Paused);
  QTest::mouseClick(bar().play, Qt::LeftButton);
  EXPECT_EQ(bar().play->text(), "Pause");
  QTest::mouseClick(bar().lock, Qt::LeftButton);
  EXPECT_TRUE(player.locked());
  EXPECT_EQ(bar().lock->text(), "Unlock Player");
  // Random with one entry plays the same file again.
  player.setLocked(false);
  player.setPlayMode(media::PlayMode::Random);
  endTrack();
  EXPECT_EQ(player.fileName(), panel[0]);
  EXPECT_TRUE(player.trackTimer()->isActive());
}

TEST_F(MainPlayerTest, MuteLeavesTheVolumeBarEmptyAndHeldForwardMovesOnePercentATick) {
  panel = {clip(test::mediaFiles().wav, "a.wav")};
  openNow(panel[0]);
  QAction* mute = player.playerMenu()->findChild<QAction*>("Mute1");
  ASSERT_TRUE(mute);
  mute->trigger();
  EXPECT_EQ(player.control()->Volume(), -9640);
  QTest::mouseClick(bar().mode, Qt::LeftButton);
  EXPECT_EQ(bar().mode->text(), "Sound Volume");
  EXPECT_EQ(bar().bar->maximum(), 9640);
  EXPECT_EQ(bar().bar->value(), 0);
  // Dragging the bar in volume mode: the value follows the mouse, the volume changes on release.
  QTest::mousePress(bar().bar, Qt::LeftButton, {}, QPoint(bar().bar->width() / 4, 5));
  QMouseEvent move(QEvent::MouseMove, QPointF(bar().bar->width() / 2, 5), bar().bar->mapToGlobal(QPointF(0, 0)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(bar().bar, &move);
  EXPECT_EQ(bar().bar->value(), 9640 * (bar().bar->width() / 2) / bar().bar->width());
  EXPECT_EQ(player.control()->Volume(), -9640);
  QTest::mouseRelease(bar().bar, Qt::LeftButton, {}, QPoint(bar().bar->width() / 2, 5));
  EXPECT_EQ(player.control()->Volume(), bar().bar->value() - 9640);
  EXPECT_NEAR(player.control()->Volume(), -4820, 50);
  QTest::mouseClick(bar().mode, Qt::LeftButton);
  EXPECT_EQ(bar().bar->maximum(), 2);  // the duration in whole seconds

  QTest::mouseClick(bar().play, Qt::LeftButton);  // paused, so only the seek moves the position
  QTest::mousePress(bar().forward, Qt::LeftButton);
  ASSERT_TRUE(player.seekTimer()->isActive());
  for (int i = 0; i < 20; ++i) player.t_musik_positionTimer();
  EXPECT_EQ(bar().percent->text(), "20 %");
  QTest::mouseRelease(bar().forward, Qt::LeftButton);
  EXPECT_FALSE(player.seekTimer()->isActive());
  EXPECT_NEAR(player.control()->CurrentPosition(), 0.2 * test::kToneSeconds, 0.05);
}

TEST_F(MainPlayerTest, TheOnlyEntryVanishingClearsTheViewer) {
  panel = {clip(test::mediaFiles().wav, "only.wav")};
  openNow(panel[0]);
  ASSERT_TRUE(player.exists());
  ASSERT_TRUE(QFile::remove(panel[0]));
  endTrack();
  EXPECT_FALSE(player.exists());
  EXPECT_FALSE(engine->playerActive());
  EXPECT_EQ(engine->mainButtonState(), ViewerEngine::kEmptyState);
}

TEST_F(MainPlayerTest, AFileThatCannotStartShowsTheFaultUntilTheErrorTimerThenTheNextPlays) {
  const auto& f = test::mediaFiles();
  panel = {clip(f.garbage, "a_noise.mp3"), clip(f.wav, "b.wav")};
  openNow(panel[0]);
  ASSERT_TRUE(player.exists());
  ASSERT_TRUE(QTest::qWaitFor([&] { return player.errorState() == 1; }, 5000));
  EXPECT_TRUE(player.errorTimer()->isActive());
  auto* caption = engine->video()->findChild<QLabel*>("video_caption");
  ASSERT_TRUE(caption);
  EXPECT_TRUE(caption->isVisible());
  EXPECT_EQ(caption->text(), "Error open media file !");
  EXPECT_FALSE(engine->musikPanel()->isVisible());
  player.t_musikTimer();  // error shown: the track timer waits
  EXPECT_EQ(player.fileName(), panel[0]);

  player.t_errorsTimer();
  EXPECT_EQ(player.errorState(), 2);
  EXPECT_FALSE(caption->isVisible());
  EXPECT_TRUE(engine->musikPanel()->isVisible());
  player.t_musikTimer();  // the failed track counts as ended
  EXPECT_EQ(player.fileName(), panel[1]);
  EXPECT_EQ(player.errorState(), 0);
  EXPECT_TRUE(player.control()->isVisible());
}

// The start is reported after Play has returned: a file in the middle of the list fails on its own turn of the
// event loop, and the list moves on past it as it does past any failed start.
TEST_F(MainPlayerTest, AnUnplayableFileInTheMiddleOfTheListIsSkipped) {
  const auto& f = test::mediaFiles();
  panel = {clip(f.wav, "a.wav"), clip(f.garbage, "b_noise.mp3"), clip(f.ogg, "c.ogg")};
  openNow(panel[0]);
  ASSERT_EQ(player.errorState(), 0);
  player.endClick();
  player.t_musikTimer();
  EXPECT_EQ(player.fileName(), panel[1]);
  EXPECT_EQ(player.errorState(), 0);  // not known yet: Play did not wait for the file
  ASSERT_TRUE(QTest::qWaitFor([&] { return player.errorState() == 1; }, 5000));
  player.t_errorsTimer();
  player.t_musikTimer();
  EXPECT_EQ(player.fileName(), panel[2]);
  settle();
  EXPECT_EQ(player.errorState(), 0);
  EXPECT_NEAR(player.control()->duration(), test::kToneSeconds, 0.1);
  EXPECT_TRUE(player.trackTimer()->isActive());
}

// Moving on after a failure that every entry gives would fail again every few seconds for ever: the player stops
// on the last one with its fault in view.
TEST_F(MainPlayerTest, AListOfOnlyUnplayableFilesStopsWithItsFault) {
  const auto& f = test::mediaFiles();
  panel = {clip(f.garbage, "a_noise.mp3"), clip(f.text, "b_words.mp3")};
  openNow(panel[0]);
  ASSERT_TRUE(QTest::qWaitFor([&] { return player.errorState() == 1; }, 5000));
  player.t_errorsTimer();
  player.t_musikTimer();
  ASSERT_EQ(player.fileName(), panel[1]);
  ASSERT_TRUE(QTest::qWaitFor([&] { return player.errorState() == 1; }, 5000));
  player.t_errorsTimer();
  EXPECT_FALSE(player.trackTimer()->isActive());
  auto* caption = engine->video()->findChild<QLabel*>("video_caption");
  ASSERT_TRUE(caption);
  EXPECT_TRUE(caption->isVisible());
  EXPECT_EQ(caption->text(), "Error open media file !");
  player.t_musikTimer();
  EXPECT_EQ(player.fileName(), panel[1]);
  EXPECT_EQ(player.errorState(), 2);
  EXPECT_EQ(bar().play->text(), "Play");
}

// With repeat on, a file that fails is started again and fails again: the second failure stops the player too,
// instead of the track timer opening the file once a second for ever.
TEST_F(MainPlayerTest, RepeatOfAFileThatFailsStops) {
  const auto& f = test::mediaFiles();
  panel = {clip(f.garbage, "a_noise.mp3"), clip(f.wav, "b.wav")};
  openNow(panel[0]);
  QTest::mouseClick(bar().repeat, Qt::LeftButton);
  ASSERT_TRUE(player.repeat());
  ASSERT_TRUE(QTest::qWaitFor([&] { return player.errorState() == 1; }, 5000));
  player.t_errorsTimer();
  player.t_musikTimer();  // the failed track ended: repeat starts it again
  EXPECT_EQ(player.fileName(), panel[0]);
  ASSERT_TRUE(QTest::qWaitFor([&] { return player.errorState() == 1; }, 5000));
  player.t_errorsTimer();
  EXPECT_FALSE(player.trackTimer()->isActive());
  EXPECT_EQ(player.fileName(), panel[0]);
}

TEST_F(MainPlayerTest, MovingToAnotherHostKeepsFilePositionAndVolume) {
  panel = {clip(test::mediaFiles().video, "clip.mkv")};
  writeFile("data/mtype.dat", "MKV\r\nMP3\r\nOGG\r\nWAV\r\n");
  lists.load();
  openNow(panel[0]);
  ASSERT_TRUE(player.exists());
  EXPECT_EQ(player.naturalSize(), QSize(test::kVideoWidth, test::kVideoHeight));
  EXPECT_EQ(player.control()->geometry(), QRect(QPoint(1, 1), engine->video()->size() - QSize(2, 2)));
  player.setVolume(-4820);
  QTest::mouseClick(bar().play, Qt::LeftButton);
  player.control()->setCurrentPosition(0.5);

  QWidget other;
  other.resize(300, 200);
  player.moveTo(&other);
  EXPECT_EQ(player.control()->parentWidget(), &other);
  EXPECT_EQ(player.fileName(), panel[0]);
  EXPECT_EQ(player.control()->Volume(), -4820);
  EXPECT_NEAR(player.control()->CurrentPosition(), 0.5, 0.05);
  EXPECT_EQ(player.control()->geometry(), QRect(1, 1, 298, 198));
  player.moveTo(engine->video());
  EXPECT_EQ(player.control()->parentWidget(), engine->video());
}

}  // namespace
}  // namespace tulm

namespace tulm {
namespace {

class VideoWindowTest : public MainPlayerTest {
 protected:
  void SetUp() override {
    MainPlayerTest::SetUp();
    writeFile("data/mtype.dat", "MKV\r\nMP3\r\nOGG\r\nWAV\r\n");
    lists.load();
    extra = std::make_unique<media::VideoWindow>(window.get());
    extra->setPlayer(&player);
    QObject::connect(extra.get(), &media::VideoWindow::closed, &player, [this] { player.moveTo(engine->video()); });
  }
  void TearDown() override {
    extra.reset();
    MainPlayerTest::TearDown();
  }
  std::unique_ptr<media::VideoWindow> extra;
};

TEST_F(VideoWindowTest, ThePlayerMovesInSizesStepAndEnterGivesTheNaturalSizeInTheMiddle) {
  panel = {clip(test::mediaFiles().video320, "big.mkv")};
  openNow(panel[0]);
  ASSERT_TRUE(player.exists());
  extra->open();
  ASSERT_EQ(player.control()->parentWidget(), extra->host());
  media::MediaPlayer* inWindow = player.control();
  extra->open();  // shown already: nothing moves
  EXPECT_EQ(player.control(), inWindow);
  EXPECT_EQ(player.naturalSize(), QSize(320, 240));

  const QSize screen = extra->screenSize();
  extra->setGeometry(QRect(QPoint(0, 0), screen));
  QTest::keyClick(extra.get(), Qt::Key_Return);
  EXPECT_EQ(extra->geometry(), QRect(QPoint((screen.width() - 320) / 2, (screen.height() - 240) / 2), QSize(320, 240)));
  QTest::keyClick(extra.get(), Qt::Key_Return);  // narrower than the screen: the whole screen
  EXPECT_EQ(extra->geometry(), QRect(QPoint(0, 0), screen));

  extra->resize(60, 60);
  QTest::mouseClick(extra->findChild<QWidget*>("Panel3"), Qt::LeftButton);  // "M": the second step cannot
  EXPECT_EQ(extra->size(), QSize(35, 26));
  QTest::mouseClick(extra->findChild<QWidget*>("Panel4"), Qt::LeftButton);  // "P": two steps up
  EXPECT_EQ(extra->size(), QSize(85, 63));
  EXPECT_EQ(player.control()->geometry(), QRect(QPoint(1, 1), extra->host()->size() - QSize(2, 2)));

  player.setVolume(-2410);
  QTest::keyClick(extra.get(), Qt::Key_Escape);
  EXPECT_FALSE(extra->isVisible());
  EXPECT_EQ(player.control()->parentWidget(), engine->video());
  EXPECT_EQ(player.fileName(), panel[0]);
  EXPECT_EQ(player.control()->Volume(), -2410);
}

// "Extra Window" while the control is still being made: it is made there.
TEST_F(VideoWindowTest, TheExtraWindowOpenedWhileTheControlIsMadeGetsIt) {
  panel = {clip(test::mediaFiles().ogg, "tone.ogg")};
  ViewerEngineTest::openNow(panel[0]);
  ASSERT_TRUE(player.loading());
  extra->open();
  ASSERT_TRUE(QTest::qWaitFor([&] { return player.control(); }, 5000));
  EXPECT_EQ(player.control()->parentWidget(), extra->host());
  extra->close();
  EXPECT_EQ(player.control()->parentWidget(), engine->video());
}

TEST_F(VideoWindowTest, ASoundOnlyFileIsOnePixelInTheWindowToo) {
  panel = {clip(test::mediaFiles().ogg, "tone.ogg")};
  openNow(panel[0]);
  extra->open();
  EXPECT_EQ(player.control()->geometry(), QRect(1, 1, 1, 1));
  extra->close();
}

TEST_F(MainPlayerTest, TheQuestionWindowAnswersByItsChoiceEnterAndEsc) {
  media::PlayListQuestion question(window.get());
  {
    test::ModalAction pick("TForm20", [](QWidget* w) {
      w->findChild<QRadioButton*>("RadioButton3")->setChecked(true);
      QTest::keyClick(w, Qt::Key_Return);
    });
    EXPECT_EQ(question.ask(), PlayListChoice::AddSelected);
  }
  {
    test::ModalAction esc("TForm20", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(question.ask(), PlayListChoice::No);
  }
  {
    test::ModalAction stop("TForm20", [](QWidget* w) {
      w->findChild<QRadioButton*>("RadioButton1")->setChecked(true);
      w->findChild<QCheckBox*>("check")->setChecked(true);
      QTest::mouseClick(w->findChild<QPushButton*>("yes"), Qt::LeftButton);
    });
    EXPECT_EQ(question.ask(), PlayListChoice::PlayFolder);
  }
  EXPECT_EQ(question.ask(), PlayListChoice::PlayFolder);  // not shown any more
}

}  // namespace
}  // namespace tulm

namespace tulm {
namespace {

TEST_F(VideoWindowTest, FullScreenTakesTheViewerAreaKeepsThePlayerAndOnlyLeavingClosesIt) {
  media::FullScreenWindow full(window.get());
  full.attach(engine.get(), main, &player, extra.get());
  panel = {clip(test::mediaFiles().video, "clip.mkv")};
  openNow(panel[0]);
  player.setVolume(-2410);
  player.control()->setCurrentPosition(0.4);
  QTest::mouseClick(bar().play, Qt::LeftButton);  // paused, so the position holds
  full.enter();
  ASSERT_TRUE(full.on());
  EXPECT_EQ(main->parentWidget(), &full);
  EXPECT_EQ(main->geometry(), full.rect());
  EXPECT_EQ(player.control()->parentWidget(), engine->video());
  EXPECT_EQ(player.control()->window(), &full);
  EXPECT_NEAR(player.control()->CurrentPosition(), 0.4, 0.05);
  EXPECT_EQ(player.control()->Volume(), -2410);

  QTest::keyClick(&full, Qt::Key_Space);  // music keys: pause / play
  EXPECT_EQ(bar().play->text(), "Pause");
  QTest::keyClick(&full, Qt::Key_Space);
  EXPECT_EQ(bar().play->text(), "Play");
  full.close();  // as Alt+F4: leaves full screen instead
  EXPECT_FALSE(full.on());
  EXPECT_FALSE(full.isVisible());
  EXPECT_EQ(main->parentWidget(), window.get());
  EXPECT_EQ(main->geometry(), QRect(0, 0, 600, 460));
  EXPECT_EQ(player.control()->window(), window.get());
  EXPECT_EQ(player.fileName(), panel[0]);
  EXPECT_NEAR(player.control()->CurrentPosition(), 0.4, 0.05);
  EXPECT_EQ(player.control()->Volume(), -2410);

  full.setEnterWithoutChrome(true);
  full.enter();
  EXPECT_EQ(main->geometry(), QRect(0, -19, full.width(), full.height() + 99));
  QTest::keyClick(&full, Qt::Key_Escape);
  EXPECT_FALSE(full.on());
}

}  // namespace
}  // namespace tulm

namespace tulm {
namespace {

// The player menu's items at menu font size 12: every height 2.5 (s - 8) + 20, the choices 6.25 (s - 8) + 50
// wide, the first level and the play-mode items at least 10 (s - 8) + 112, the entries at least 0.8 s per
// character; the playing entry bold.
TEST_F(MainPlayerTest, ThePlayerMenuSizesItsItemsByTheMenuFont) {
  setup.menu_font_size = 12;
  panel = {clip(test::mediaFiles().wav, "a_first_entry.wav"), clip(test::mediaFiles().ogg, "b.ogg")};
  openNow(panel[0]);
  QMenu* top = player.playerMenu();
  ASSERT_TRUE(top);
  const int height = 30, firstLevel = 152, choice = 75;
  auto check = [&](QMenu* menu, int width, bool exact) {
    ASSERT_TRUE(menu);
    SCOPED_TRACE(menu->objectName().toStdString());
    menu->ensurePolished();
    menu->adjustSize();
    int items = 0;
    for (QAction* a : menu->actions()) {
      if (!a->isVisible()) continue;
      const QRect r = menu->actionGeometry(a);
      if (a->isSeparator()) {
        EXPECT_EQ(r.height(), 3);
        continue;
      }
      ++items;
      EXPECT_EQ(r.height(), height) << a->text().toStdString();
      if (exact) {
        EXPECT_EQ(r.width(), width) << a->text().toStdString();
      } else {
        EXPECT_GE(r.width(), width) << a->text().toStdString();
      }
    }
    EXPECT_GT(items, 0);
  };
  check(top, firstLevel, false);
  check(top->findChild<QMenu*>("pm_mode"), firstLevel, false);
  check(top->findChild<QMenu*>("Preview1"), firstLevel, false);
  for (const char* name : {"Volume1", "pm_time", "pm_from"}) check(top->findChild<QMenu*>(name), choice, true);
  QMenu* entries = top->findChild<QMenu*>("PlayList1");
  check(entries, int(0.8 * 12 * QString("a_first_entry.wav").size()), false);
  ASSERT_EQ(entries->actions().size(), 2);
  EXPECT_TRUE(ui::menuItemBold(entries->actions()[0]));
  EXPECT_FALSE(ui::menuItemBold(entries->actions()[1]));
  // The first level's items carry no key texts, and only the three sub-menus without a tag.
  for (QAction* a : top->actions())
    if (!a->isSeparator()) {
      EXPECT_EQ(ui::helpContext(a), 999);
      const bool untagged =
          a->objectName() == "pm_mode" || a->objectName() == "pm_position" || a->objectName() == "PlayList1";
      EXPECT_EQ(ui::tag(a) == 0, untagged) << a->objectName().toStdString();
    }
}

}  // namespace
}  // namespace tulm

namespace tulm {
namespace {

// In real time: each track plays for the preview length, the tracks after the first from the preview start.
TEST_F(MainPlayerTest, PreviewEndsEachTrackAfterItsLengthAndStartsTheNextAtThePreviewStart) {
  folder("music");
  panel = {path("music/a.ogg"), path("music/b.ogg")};
  // Ten seconds each: without the preview neither ends while the test runs.
  ASSERT_EQ(
      QProcess::execute("ffmpeg", {"-loglevel", "quiet", "-f", "lavfi", "-i",
                                   "sine=frequency=330:sample_rate=8000:duration=10", "-ac", "1", "-y", panel[0]}),
      0);
  ASSERT_TRUE(QFile::copy(panel[0], panel[1]));
  sources.previewStepMs = 200;  // "10 s", the second length, lasts 400 ms
  player.setSources(sources);
  player.setPlayMode(media::PlayMode::Preview);
  player.setPreviewLength(1);
  player.setPreviewFrom(2);  // "50 %"
  QElapsedTimer clock;
  clock.start();
  openNow(panel[0]);
  ASSERT_EQ(player.fileName(), panel[0]);
  EXPECT_LT(player.control()->CurrentPosition(), 1.0);  // the first from the panel starts at its beginning
  ASSERT_TRUE(QTest::qWaitFor([&] { return player.fileName() == panel[1]; }, 4000));
  settle();
  EXPECT_NEAR(player.control()->CurrentPosition(), 5.0, 1.0);
  // Ended on the first tick of the track timer after the length, long before its end.
  EXPECT_LT(clock.elapsed(), 3000);
  EXPECT_TRUE(player.trackTimer()->isActive());
}

}  // namespace
}  // namespace tulm
