// Short sounds: the wave player and the platform's sound service built on it.
#include "media/wave_player.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>

#include "fake_sound.h"
#include "media/wave_sound.h"
#include "media_files.h"
#include "pcm_capture.h"
#include "platform/sound.h"

namespace tulm::media {
namespace {

TEST(WavePlayerTest, PlaysAWaveFileInTheBackgroundAndNothingForAMissingOne) {
  ASSERT_FALSE(test::mediaFiles().folder.isEmpty()) << test::mediaFilesError().toStdString();
  QTemporaryDir out;
  const QString raw = out.filePath("wave.raw");
  test::PcmCapture capture(raw);
  {
    WavePlayer player;
    player.play(test::mediaFiles().folder + "/missing.wav");
    player.play(test::mediaFiles().folder);  // a folder is no sound either
    QTest::qWait(100);                       // time enough for an output that should never open
    EXPECT_FALSE(QFile::exists(raw));

    QElapsedTimer clock;
    clock.start();
    player.play(test::mediaFiles().wav);
    EXPECT_LT(clock.elapsed(), 100);  // returns at once
    // The 2 s tone at 22050 Hz goes out; the file output runs faster than the clock.
    EXPECT_TRUE(QTest::qWaitFor([&] { return capture.samples() > 40000; }, 3000)) << capture.samples();
  }
  EXPECT_GT(capture.rms(), 1000);
}

TEST(SoundServiceTest, PlaysThroughLibmpvAndTestsCanRecordInstead) {
  ASSERT_FALSE(test::mediaFiles().folder.isEmpty()) << test::mediaFilesError().toStdString();
  QTemporaryDir out;
  const QString raw = out.filePath("service.raw");
  {
    test::PcmCapture capture(raw);
    media::installWaveSound();
    platform::sound().playWave(test::mediaFiles().wav);
    ASSERT_TRUE(QTest::qWaitFor([&] { return capture.samples() > 0; }, 2000));
  }

  test::RecordingSound fake;
  {
    platform::ScopedService<platform::Sound> installed(&fake);
    platform::sound().playWave("data/chat.wav");
    platform::sound().beep();
  }
  EXPECT_EQ(fake.waves, QStringList{"data/chat.wav"});
  EXPECT_EQ(fake.beeps, 1);
  EXPECT_NE(&platform::sound(), &fake);
}

}  // namespace
}  // namespace tulm::media
