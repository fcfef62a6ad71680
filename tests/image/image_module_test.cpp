// The image module in the whole program: its dialog is a window of the program and its toolbar and tools sit on
// the viewer the main window made.
#include <QLabel>
#include <QTest>

#include "app/startup.h"
#include "app/viewer_attachment.h"
#include "program_folder_fixture.h"
#include "shell/main_window.h"
#include "ui/controls.h"
#include "viewers/viewer_engine.h"

namespace tulm::test {
namespace {

class ImageModuleTest : public ProgramFolderTest {};

TEST_F(ImageModuleTest, JoinsTheViewerOfTheProgram) {
  installShippedResources();
  std::unique_ptr<RunningProgram> program = startProgram({});
  ASSERT_NE(program->program.windows().window(4), nullptr);
  EXPECT_EQ(program->program.windows().window(4)->objectName(), "TForm4");
  MainWindow& w = *program->mainWindow;
  for (const char* name : {"tbi10", "tbi11", "tbi12", "tbi13", "tbi14", "tbi15", "tbi16", "tbi17", "tbi18",
                           "zoom_percent", "pics_panel_left", "pics_panel_right", "img_info"})
    EXPECT_NE(ui::find<QObject>(&w, name), nullptr) << name;

  // A picture opened through the program takes the zoom tool's magnifier from the toolbar.
  QImage picture(40, 20, QImage::Format_RGB32);
  picture.fill(Qt::green);
  ASSERT_TRUE(picture.save(path("picture.png")));
  ViewerEngine& engine = *program->viewer->engine;
  engine.open(path("picture.png"), "1 KB", "PNG", "", ForceKind::Image, true);
  ASSERT_TRUE(engine.mainImage());
  ui::find<QWidget>(&w, "tbi12")->setFocus();
  QTest::mouseClick(ui::find<QWidget>(&w, "tbi12"), Qt::LeftButton);
  EXPECT_EQ(ui::helpContext(engine.paint()), 1);
  EXPECT_EQ(engine.paint()->cursor().shape(), Qt::BitmapCursor);
}

}  // namespace
}  // namespace tulm::test
