// The picture as it reaches the screen, under a virtual X server: drawn, upright, also when the control's
// panel was hidden while the file started.
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QOpenGLWidget>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>

#include "media/media_player.h"
#include "media/output_settings.h"
#include "media_files.h"

namespace tulm::media {
namespace {

bool reddish(QRgb c) { return qRed(c) > 150 && qGreen(c) < 90 && qBlue(c) < 90; }
bool bluish(QRgb c) { return qBlue(c) > 150 && qRed(c) < 90 && qGreen(c) < 90; }

// Runs this test again in a child process under xvfb-run, where OpenGL drawing exists.
void runUnderXvfb() {
  if (qEnvironmentVariableIsSet("TULM_VIDEO_ON_SCREEN_CHILD")) GTEST_SKIP() << "no X server for the picture";
  if (QStandardPaths::findExecutable("xvfb-run").isEmpty()) GTEST_SKIP() << "xvfb-run is not installed";
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.insert("TULM_MPV_VO", "gpu");
  env.insert("TULM_MPV_AO", "null");
  env.insert("TULM_VIDEO_ON_SCREEN_CHILD", "1");
  // In a sanitizer build the child checks for leaks after the X server's OpenGL driver was unloaded: what the
  // driver kept then shows no module a suppression could name, so this child checks memory errors only.
  env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":detect_leaks=0");
  QByteArray output;
  int exitCode = -1;
  // Two tries: xvfb-run -a can lose a display number to another X server starting at the same moment.
  for (int attempt = 0; attempt < 2; ++attempt) {
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start("xvfb-run", {"-a", "-s", "-screen 0 640x480x24", QCoreApplication::applicationFilePath(),
                             "--gtest_filter=VideoOnScreenTest.*"});
    ASSERT_TRUE(child.waitForFinished(60000)) << "xvfb-run did not finish";
    output = child.readAll();
    exitCode = child.exitCode();
    if (!output.contains("Xvfb failed to start")) break;
  }
  EXPECT_EQ(exitCode, 0) << output.toStdString();
  EXPECT_FALSE(output.contains("[  SKIPPED ]")) << output.toStdString();
}

// Grabs the window from the screen and checks the control's upper half red and lower half blue.
// Waits for the first frame to reach the screen, for at most three seconds.
void expectUprightPicture(QWidget& window, MediaPlayer& player, const QString& shotName) {
  const QPoint upper = player.mapTo(&window, QPoint(player.width() / 2, player.height() / 4));
  const QPoint lower = player.mapTo(&window, QPoint(player.width() / 2, player.height() * 3 / 4));
  QImage shot;
  // Whether or not it came, the checks below say what the screen showed.
  static_cast<void>(QTest::qWaitFor(
      [&] {
        shot = window.screen()->grabWindow(window.winId()).toImage();
        return reddish(shot.pixel(upper)) && bluish(shot.pixel(lower));
      },
      3000));
  const QString shots = qEnvironmentVariable("TULM_SHOT_DIR");
  if (!shots.isEmpty()) shot.save(QDir(shots).filePath(shotName));
  EXPECT_TRUE(reddish(shot.pixel(upper))) << shotName.toStdString() << " upper " << std::hex << shot.pixel(upper);
  EXPECT_TRUE(bluish(shot.pixel(lower))) << shotName.toStdString() << " lower " << std::hex << shot.pixel(lower);
}

TEST(VideoOnScreenTest, ThePictureIsDrawnUprightIntoTheControl) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return runUnderXvfb();
  ASSERT_FALSE(test::mediaFiles().folder.isEmpty()) << test::mediaFilesError().toStdString();
  ASSERT_TRUE(videoDrawingAvailable());

  QWidget window;
  window.setStyleSheet("background: #808080");
  window.resize(300, 240);
  QWidget video(&window);  // the host panel
  video.setGeometry(10, 10, 258, 194);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  {
    MediaPlayer player(&video);
    player.setGeometry(1, 1, video.width() - 2, video.height() - 2);
    player.show();
    ASSERT_TRUE(player.drawsVideo());
    player.setFileName(test::mediaFiles().video);
    player.Play();
    expectUprightPicture(window, player, "video_shown.png");

    // The picture itself is a child widget; its double click still reaches the control's signal.
    auto* picture = player.findChild<QOpenGLWidget*>();
    ASSERT_NE(picture, nullptr);
    QSignalSpy doubleClicks(&player, &MediaPlayer::DblClick);
    QTest::mouseDClick(picture, Qt::LeftButton);
    EXPECT_EQ(doubleClicks.count(), 1);
  }

  // Started while its panel is hidden, as when a pinned window is in front; shown afterwards.
  video.hide();
  MediaPlayer player(&video);
  player.setGeometry(1, 1, video.width() - 2, video.height() - 2);
  player.setFileName(test::mediaFiles().video);
  player.Play();
  EXPECT_EQ(player.ImageSourceWidth(), test::kVideoWidth);
  video.show();
  expectUprightPicture(window, player, "video_hidden_then_shown.png");
}

}  // namespace
}  // namespace tulm::media
