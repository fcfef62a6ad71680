// The image module in the whole program: its dialog is a window of the program and its toolbar and tools sit on
// the viewer the main window made.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "app/startup.h"
#include "app/viewer_attachment.h"
#include "image/slideshow.h"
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

TEST_F(ImageModuleTest, SlideShowOpensTheFullScreenViewWhoseKeysStepThroughTheFolder) {
  installShippedResources();
  std::unique_ptr<RunningProgram> program = startProgram({});
  MainWindow& w = *program->mainWindow;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  QDir().mkpath(path("photos"));
  for (const char* name : {"a.png", "b.png"}) {
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(path(QString("photos/") + name)));
  }
  ViewerEngine& engine = *program->viewer->engine;
  engine.open(path("photos/a.png"), "1 KB", "PNG", "", ForceKind::Image, true);
  ASSERT_TRUE(engine.mainImage());
  auto* menu = ui::find<QMenu>(&w, "pm_image");
  auto* slideShow = menu->findChild<QAction*>("Thumbnails1");
  auto* exit = menu->findChild<QAction*>("ExitShow");
  QWidget* full = program->program.windows().window(8);

  slideShow->trigger();
  ASSERT_TRUE(full->isVisible());
  EXPECT_EQ(engine.area()->parentWidget(), full);
  EXPECT_EQ(engine.area()->y(), -19);  // entered without the file-name line and the window bar
  emit menu->aboutToShow();
  EXPECT_FALSE(slideShow->isEnabled());
  EXPECT_TRUE(exit->isVisible());
  EXPECT_EQ(ui::find<QPushButton>(&w, "sl4")->text(), image::slideSymbol("2"));

  QTest::keyClick(full, Qt::Key_Space);
  ASSERT_TRUE(QTest::qWaitFor([&] { return engine.paint()->toolTip().endsWith("b.png"); }));
  QTest::keyClick(full, Qt::Key_M);
  EXPECT_EQ(ui::helpContext(engine.paint()), 2);
  // The zoom box passes its Ctrl keys to the full-screen window's table.
  QApplication::clipboard()->clear();
  auto* zoom = ui::find<QComboBox>(&w, "zoom_percent");
  QTest::keyClick(zoom->lineEdit(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(40, 30));

  exit->trigger();
  EXPECT_FALSE(full->isVisible());
  EXPECT_NE(engine.area()->parentWidget(), full);
  emit menu->aboutToShow();
  EXPECT_TRUE(slideShow->isEnabled());
  EXPECT_FALSE(exit->isVisible());
  EXPECT_EQ(ui::find<QPushButton>(&w, "sl4")->text(), image::slideSymbol("1"));
}

}  // namespace
}  // namespace tulm::test
