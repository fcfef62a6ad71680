// The picture as it reaches the screen, under a virtual X server: drawn, upright, also when the control's
// panel was hidden while the file started.
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QOpenGLWidget>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "media/media_player.h"
#include "media/output_settings.h"
#include "media_files.h"
#include "under_xvfb.h"

namespace tulm::media {
namespace {

bool reddish(QRgb c) { return qRed(c) > 150 && qGreen(c) < 90 && qBlue(c) < 90; }
bool bluish(QRgb c) { return qBlue(c) > 150 && qRed(c) < 90 && qGreen(c) < 90; }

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
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return test::runUnderXvfb("VideoOnScreenTest.*");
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
  QPointer<MediaPlayer> player = new MediaPlayer(&video);
  player->setGeometry(1, 1, video.width() - 2, video.height() - 2);
  player->setFileName(test::mediaFiles().video);
  player->Play();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !player->opening(); }, 5000));
  EXPECT_EQ(player->ImageSourceWidth(), test::kVideoWidth);
  video.show();
  expectUprightPicture(window, *player, "video_hidden_then_shown.png");

  // Let go of while its video plays: it closes the video on its own and goes.
  player->retire();
  EXPECT_TRUE(player);
  EXPECT_FALSE(player->isVisible());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !player; }, 2000));
}

}  // namespace
}  // namespace tulm::media
