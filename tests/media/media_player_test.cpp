// The media-player control over libmpv, run with the null outputs: timing, seeking, volume, errors.
#include "media/media_player.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "media_files.h"
#include "pcm_capture.h"

namespace tulm::media {
namespace {

using test::kToneSeconds;
using test::MediaFiles;
using test::mediaFiles;
using State = MediaPlayer::State;

class MediaPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(mediaFiles().folder.isEmpty()) << mediaFilesError().toStdString();
    host_ = std::make_unique<QWidget>();
    host_->resize(200, 150);
    player_ = new MediaPlayer(host_.get());
  }

  static QString mediaFilesError() { return test::mediaFilesError(); }

  // Plays path and waits for it to start.
  void play(const QString& path) {
    player_->setFileName(path);
    player_->Play();
    ASSERT_TRUE(started(*player_));
  }
  // The file has started (not failed): it is open with its length.
  static bool started(const MediaPlayer& player) {
    return QTest::qWaitFor([&] { return !player.opening(); }, 5000) && player.duration() > 0;
  }

  // Lets the player run until its position holds the condition, for at most two seconds.
  template <class F>
  static bool positionReaches(const MediaPlayer& player, F holds) {
    return QTest::qWaitFor([&] { return holds(player.CurrentPosition()); }, 2000);
  }
  bool positionReaches(std::function<bool(double)> holds) const { return positionReaches(*player_, holds); }

  // The position once it has not moved for 100 ms (or after two seconds).
  double settledPosition() const {
    QElapsedTimer still;
    still.start();
    double last = player_->CurrentPosition();
    // A position still moving after that shows in the caller's checks.
    static_cast<void>(QTest::qWaitFor(
        [&] {
          const double now = player_->CurrentPosition();
          if (now != last) {
            last = now;
            still.restart();
          }
          return still.elapsed() >= 100;
        },
        2000));
    return last;
  }

  std::unique_ptr<QWidget> host_;
  MediaPlayer* player_ = nullptr;  // owned by the host, as a control on its panel
};

struct SoundCase {
  const char* name;
  QString MediaFiles::*file;
};

TEST_F(MediaPlayerTest, SoundFilesPlayWithTheirDurationAdvancingPositionAndNoPicture) {
  const SoundCase cases[] = {{"wav", &MediaFiles::wav}, {"ogg", &MediaFiles::ogg}, {"mp3", &MediaFiles::mp3}};
  for (const SoundCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = mediaFiles().*c.file;
    play(path);
    EXPECT_EQ(player_->FileName(), path);
    EXPECT_NEAR(player_->duration(), kToneSeconds, 0.1);
    EXPECT_EQ(player_->ImageSourceWidth(), 0);
    EXPECT_EQ(player_->ImageSourceHeight(), 0);
    EXPECT_EQ(player_->PlayState(), State::Playing);
    ASSERT_TRUE(positionReaches([](double at) { return at > 0.1; }));
    EXPECT_LT(player_->CurrentPosition(), 1.0);
  }
}

TEST_F(MediaPlayerTest, VideoReportsItsNaturalSizeAndDuration) {
  play(mediaFiles().video);
  EXPECT_EQ(player_->ImageSourceWidth(), test::kVideoWidth);
  EXPECT_EQ(player_->ImageSourceHeight(), test::kVideoHeight);
  EXPECT_NEAR(player_->duration(), 1.0, 0.15);

  // Another file closes the video at once: no stale size while the next one is only named.
  player_->setFileName(mediaFiles().wav);
  EXPECT_EQ(player_->ImageSourceWidth(), 0);
  EXPECT_EQ(player_->duration(), 0);
  player_->Play();
  ASSERT_TRUE(started(*player_));
  EXPECT_EQ(player_->ImageSourceWidth(), 0);
  EXPECT_NEAR(player_->duration(), kToneSeconds, 0.1);
}

TEST_F(MediaPlayerTest, PauseHoldsThePositionAndPlayGoesOnFromIt) {
  play(mediaFiles().wav);
  ASSERT_TRUE(positionReaches([](double at) { return at > 0.2; }));
  player_->Pause();
  EXPECT_EQ(player_->PlayState(), State::Paused);
  // The output may still hand over what it had buffered; on a busy machine that takes a moment.
  const double held = settledPosition();
  EXPECT_GT(held, 0.1);
  QTest::qWait(300);  // paused, it does not move on
  EXPECT_NEAR(player_->CurrentPosition(), held, 0.03);

  player_->Play();
  EXPECT_EQ(player_->PlayState(), State::Playing);
  EXPECT_TRUE(positionReaches([held](double at) { return at > held + 0.15; }));
}

TEST_F(MediaPlayerTest, SeekingReadsBackAtOnceAndPlaysOnFromThere) {
  play(mediaFiles().mp3);
  player_->setCurrentPosition(1.0);
  EXPECT_DOUBLE_EQ(player_->CurrentPosition(), 1.0);
  ASSERT_TRUE(positionReaches([](double at) { return at > 1.1; }));
  EXPECT_LT(player_->CurrentPosition(), 1.7);

  // Paused, a seek moves the position and it stays there.
  player_->Pause();
  player_->setCurrentPosition(0.5);
  EXPECT_NEAR(player_->CurrentPosition(), 0.5, 0.05);
  QTest::qWait(250);
  EXPECT_NEAR(player_->CurrentPosition(), 0.5, 0.05);
  EXPECT_EQ(player_->PlayState(), State::Paused);

  player_->setCurrentPosition(-3);
  EXPECT_DOUBLE_EQ(player_->CurrentPosition(), 0);
}

TEST_F(MediaPlayerTest, AtTheEndThePositionStaysAtTheEndAndPlayStartsOver) {
  play(mediaFiles().wav);
  const double length = player_->duration();
  player_->setCurrentPosition(length - 0.2);
  ASSERT_TRUE(QTest::qWaitFor([&] { return player_->PlayState() == State::Stopped; }, 2000));
  // What the track timer relies on to move on: the position reads as the end, not as 0, and stays so.
  EXPECT_GE(player_->CurrentPosition(), length - 0.1);
  QTest::qWait(200);
  EXPECT_GE(player_->CurrentPosition(), length - 0.1);

  player_->Play();
  EXPECT_EQ(player_->PlayState(), State::Playing);
  ASSERT_TRUE(positionReaches([](double at) { return at > 0.05 && at < 0.6; }));

  // Seeking beyond the end lands on the end.
  player_->setCurrentPosition(length + 5);
  EXPECT_DOUBLE_EQ(player_->CurrentPosition(), length);
}

TEST_F(MediaPlayerTest, StopRewindsAndHoldsUntilPlay) {
  play(mediaFiles().ogg);
  ASSERT_TRUE(positionReaches([](double at) { return at > 0.1; }));
  player_->Stop();
  EXPECT_EQ(player_->PlayState(), State::Stopped);
  EXPECT_DOUBLE_EQ(player_->CurrentPosition(), 0);
  QTest::qWait(300);  // stopped, it does not move on
  EXPECT_LT(player_->CurrentPosition(), 0.02);

  player_->Play();
  EXPECT_EQ(player_->PlayState(), State::Playing);
  ASSERT_TRUE(positionReaches([](double at) { return at > 0.1; }));
  EXPECT_LT(player_->CurrentPosition(), 0.8);
}

TEST_F(MediaPlayerTest, VolumeReadsBackClampedToSilentAndFull) {
  EXPECT_EQ(player_->Volume(), 0);  // full at creation
  const std::pair<int, int> cases[] = {{-9640, -9640}, {-7230, -7230},  {-4820, -4820}, {-2410, -2410},
                                       {0, 0},         {-20000, -9640}, {300, 0},       {-1, -1}};
  for (const auto& [given, expected] : cases) {
    player_->setVolume(given);
    EXPECT_EQ(player_->Volume(), expected) << given;
  }
  // The volume belongs to the control, not to one file.
  player_->setVolume(-4820);
  play(mediaFiles().wav);
  play(mediaFiles().mp3);
  EXPECT_EQ(player_->Volume(), -4820);
}

// The menu's steps "Mute", "25 %", "50 %", "75 %" and "Maxim", measured at the sound output.
TEST_F(MediaPlayerTest, VolumeMenuStepsSoundClearlyApart) {
  QTemporaryDir out;
  const int steps[] = {-9640, -7230, -4820, -2410, 0};
  std::vector<double> levels;
  for (int step : steps) {
    test::PcmCapture capture(out.filePath(QString::number(step) + ".raw"));
    {
      MediaPlayer player(host_.get());
      player.setVolume(step);
      player.setFileName(mediaFiles().wav);
      player.Play();
      ASSERT_TRUE(QTest::qWaitFor([&] { return player.PlayState() == State::Stopped; }, 3000));
    }
    EXPECT_GT(capture.samples(), 22050) << step;  // the whole tone went out
    levels.push_back(capture.rms());
  }
  EXPECT_EQ(levels[0], 0);                // mute is silence
  EXPECT_GT(levels[1], levels[4] / 100);  // 25 % is still audible: above -40 dB of full
  for (size_t i = 1; i < levels.size(); ++i)
    EXPECT_GT(levels[i], 2 * levels[i - 1]) << steps[i];  // every step at least 6 dB louder
}

// Unplayable names fail after Play has returned, with errorOccurred and never started, and the control plays the
// next good file.
TEST_F(MediaPlayerTest, UnplayableFilesFailAfterPlayAndLeaveTheControlUsable) {
  QSignalSpy failures(player_, &MediaPlayer::errorOccurred);
  QSignalSpy starts(player_, &MediaPlayer::started);
  const QString cases[] = {mediaFiles().text,   mediaFiles().garbage,
                           mediaFiles().empty,  mediaFiles().folder + "/missing.mp3",
                           mediaFiles().folder, QString()};
  for (const QString& path : cases) {
    SCOPED_TRACE(path.toStdString());
    failures.clear();
    player_->setFileName(path);
    player_->Play();
    EXPECT_EQ(failures.count(), 0);  // reported later, as mpv's own failures are
    ASSERT_TRUE(QTest::qWaitFor([&] { return failures.count() == 1; }, 5000));
    EXPECT_FALSE(player_->opening());
    EXPECT_EQ(player_->PlayState(), State::Stopped);
    EXPECT_EQ(player_->duration(), 0);
    EXPECT_EQ(player_->CurrentPosition(), 0);
  }
  EXPECT_EQ(starts.count(), 0);
  // A failed start after a good one leaves nothing of the old file behind.
  play(mediaFiles().wav);
  failures.clear();
  player_->setFileName(mediaFiles().text);
  player_->Play();
  ASSERT_TRUE(QTest::qWaitFor([&] { return failures.count() == 1; }, 5000));
  EXPECT_EQ(player_->duration(), 0);

  // A failure on its way when the next file is asked for belongs to the old one: it is not reported.
  for (const QString& path : {mediaFiles().garbage, mediaFiles().folder + "/missing.mp3"}) {
    SCOPED_TRACE(path.toStdString());
    failures.clear();
    player_->setFileName(path);
    player_->Play();
    starts.clear();
    play(mediaFiles().wav);
    EXPECT_EQ(starts.count(), 1);
    QTest::qWait(100);
    EXPECT_EQ(failures.count(), 0);
    EXPECT_EQ(player_->PlayState(), State::Playing);
    EXPECT_NEAR(player_->duration(), kToneSeconds, 0.1);
  }
}

// What the caller does between Play and the start holds: a seek is made once the file is open, a pause keeps it
// paused, and the position reads back the target meanwhile.
TEST_F(MediaPlayerTest, ASeekAndAPauseWhileTheFileOpensAreKept) {
  player_->setFileName(mediaFiles().mp3);
  player_->Play();
  ASSERT_TRUE(player_->opening());
  EXPECT_EQ(player_->PlayState(), State::Playing);
  EXPECT_EQ(player_->duration(), 0);
  player_->setCurrentPosition(1.2);
  player_->Pause();
  EXPECT_DOUBLE_EQ(player_->CurrentPosition(), 1.2);
  EXPECT_EQ(player_->PlayState(), State::Paused);
  ASSERT_TRUE(started(*player_));
  EXPECT_NEAR(settledPosition(), 1.2, 0.05);
  EXPECT_EQ(player_->PlayState(), State::Paused);

  // Beyond the end, the target is clamped to the length once it is known.
  player_->setFileName(mediaFiles().wav);
  player_->Play();
  player_->setCurrentPosition(60);
  ASSERT_TRUE(started(*player_));
  EXPECT_NEAR(player_->CurrentPosition(), player_->duration(), 0.05);
}

// mpv asks the control before it opens a file; a file named while that question for the old one is still unread
// must not be stopped by its answer.
TEST_F(MediaPlayerTest, AFileNamedWhileTheOldOneWaitsToOpenPlays) {
  QSignalSpy failures(player_, &MediaPlayer::errorOccurred);
  player_->setFileName(mediaFiles().wav);
  player_->Play();
  // Not a wait for a result: the window's thread stays away while mpv gets to its question and waits there.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  play(mediaFiles().ogg);
  EXPECT_EQ(player_->FileName(), mediaFiles().ogg);
  EXPECT_EQ(failures.count(), 0);
}

// The control goes while its file is still opening (mpv waits for the control's answer before it opens anything):
// its handle is destroyed on a worker with nothing of it reaching the gone control.
TEST_F(MediaPlayerTest, AControlDeletedWhileItsFileOpensLeavesNoLateEvent) {
  int late = 0;
  QObject watcher;
  for (int round = 0; round < 4; ++round) {
    auto* player = new MediaPlayer(host_.get());
    QObject::connect(player, &MediaPlayer::started, &watcher, [&late] { ++late; });
    QObject::connect(player, &MediaPlayer::errorOccurred, &watcher, [&late] { ++late; });
    player->setFileName(round == 1 ? mediaFiles().garbage : mediaFiles().wav);
    player->Play();
    if (round == 2) QTest::qWait(1);  // mpv's first events handled
    // mpv's events queued and its wake-up call made, the drain not run yet.
    if (round == 3) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    delete player;
  }
  ASSERT_TRUE(waitForRetiredMpvHandles(5000));
  QTest::qWait(100);
  EXPECT_EQ(late, 0);
  // The control the test made still plays.
  play(mediaFiles().wav);
}

TEST_F(MediaPlayerTest, APlayListFileIsRefusedWithoutOpeningWhatItNames) {
  QTcpServer server;  // the address the list names, on loopback
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
  QTemporaryDir dir;
  const QString list = dir.filePath("radio.m3u");
  QFile file(list);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(
      QString("#EXTM3U\nhttp://127.0.0.1:%1/stream.mp3\n%2\n").arg(server.serverPort()).arg(mediaFiles().wav).toUtf8());
  file.close();

  QSignalSpy failures(player_, &MediaPlayer::errorOccurred);
  player_->setFileName(list);
  player_->Play();
  ASSERT_TRUE(QTest::qWaitFor([&] { return failures.count() == 1; }, 5000));
  QTest::qWait(300);  // time enough for a connection that should never come
  EXPECT_FALSE(server.hasPendingConnections());
  EXPECT_EQ(player_->PlayState(), State::Stopped);
}

// Moving the player to another panel makes a new control that takes over file, volume and position.
TEST_F(MediaPlayerTest, ANewControlTakesOverFileVolumeAndPosition) {
  play(mediaFiles().mp3);
  player_->setVolume(-2410);
  player_->setCurrentPosition(1.2);
  ASSERT_TRUE(positionReaches([](double at) { return at > 1.25; }));
  const int volume = player_->Volume();
  const QString file = player_->FileName();
  const double position = player_->CurrentPosition();
  delete player_;

  QWidget otherHost;
  MediaPlayer next(&otherHost);
  next.setVolume(volume);
  next.setFileName(file);
  next.Play();
  next.setCurrentPosition(position);  // while the file opens, as a host change does it
  EXPECT_EQ(next.Volume(), -2410);
  EXPECT_EQ(next.FileName(), mediaFiles().mp3);
  EXPECT_NEAR(next.CurrentPosition(), position, 0.05);
  EXPECT_TRUE(positionReaches(next, [position](double at) { return at > position + 0.1; }));
  player_ = nullptr;
}

TEST_F(MediaPlayerTest, DoubleClickIsReportedAndAClickPlaysOnlyWithClickToPlay) {
  host_->show();
  player_->setGeometry(1, 1, 100, 80);
  QSignalSpy doubleClicks(player_, &MediaPlayer::DblClick);
  QTest::mouseDClick(player_, Qt::LeftButton);
  EXPECT_EQ(doubleClicks.count(), 1);

  play(mediaFiles().wav);
  QTest::mouseClick(player_, Qt::LeftButton);
  EXPECT_EQ(player_->PlayState(), State::Playing);  // display switches are off at creation

  player_->setClickToPlay(true);
  QTest::mouseClick(player_, Qt::LeftButton);
  EXPECT_EQ(player_->PlayState(), State::Paused);
  QTest::mouseClick(player_, Qt::LeftButton);
  EXPECT_EQ(player_->PlayState(), State::Playing);
}

}  // namespace
}  // namespace tulm::media
