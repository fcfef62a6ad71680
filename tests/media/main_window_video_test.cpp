// The whole main window under a virtual X server: a question of the Copy window, then a video, and the panels
// still paint their colours.
#include <gtest/gtest.h>

#include <QDir>
#include <QScreen>
#include <QTest>

#include "app/startup.h"
#include "app/viewer_attachment.h"
#include "core/settings_records.h"
#include "media/main_player.h"
#include "media/media_player.h"
#include "media/output_settings.h"
#include "media_files.h"
#include "modal.h"
#include "panels/copy_window.h"
#include "panels/file_panel.h"
#include "program_folder_fixture.h"
#include "shell/main_window.h"
#include "ui/color.h"
#include "ui/message_window.h"
#include "under_xvfb.h"
#include "viewers/viewer_engine.h"

namespace tulm {
namespace {

class MainWindowVideoTest : public test::ProgramFolderTest {};

int distance(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

TEST_F(MainWindowVideoTest, AfterAQuestionAVideoLeavesThePanelsDrawn) {
  if (QGuiApplication::platformName() != QLatin1String("xcb"))
    return test::runUnderXvfb("MainWindowVideoTest.*", "1280x800x24");
  ASSERT_FALSE(test::mediaFiles().folder.isEmpty()) << test::mediaFilesError().toStdString();
  ASSERT_TRUE(media::videoDrawingAvailable());
  writeFile("data/ver.ver", "5");
  installShippedResources();  // the extension lists that make the clip a video
  writeFile("work/a", "a");
  std::unique_ptr<RunningProgram> running = startProgram({});
  MainWindow& main = *running->mainWindow;
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  FilePanel& left = main.panel(1);
  left.setRoot(path("work"));

  CopyWindow& copy = *running->program.windows().get<CopyWindow>(9);
  MessageWindow& messages = *running->program.windows().get<MessageWindow>(2);
  copy.requestCopy(path("work"), {"a"}, path("missing"));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&copy));
  {
    test::ModalAction no("TForm2", [&](QWidget*) { messages.noClick(); });
    copy.yesClick();  // "Create Directory?" No
  }
  copy.noClick();  // the Copy window closes

  ViewerEngine& engine = *running->viewer->engine;
  engine.open(test::mediaFiles().video, {}, {}, {}, ForceKind::None, true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return running->program.find<MainPlayer>()->control(); }, 5000));
  media::MediaPlayer* player = running->program.find<MainPlayer>()->control();
  ASSERT_TRUE(QTest::qWaitFor([&] { return player->PlayState() == media::MediaPlayer::State::Playing; }, 5000));

  const QColor panel = ui::toQColor(main.setup().panel_color);
  QWidget* list = left.list()->viewport();
  const QPoint spot = list->mapTo(&main, QPoint(list->width() - 6, list->height() - 6));  // below the last item
  QImage shot;
  const bool drawn = QTest::qWaitFor(
      [&] {
        shot = main.screen()->grabWindow(main.winId()).toImage();
        return distance(shot.pixelColor(spot), panel) < 30;
      },
      3000);
  const QString shots = qEnvironmentVariable("TULM_SHOT_DIR");
  if (!shots.isEmpty()) shot.save(QDir(shots).filePath("question_then_video.png"));
  EXPECT_TRUE(drawn) << "the panel shows " << shot.pixelColor(spot).name().toStdString() << ", not "
                     << panel.name().toStdString();
}

}  // namespace
}  // namespace tulm
