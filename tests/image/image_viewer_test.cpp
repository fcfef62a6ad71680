// The image viewer on a real engine: zoom box and zoom tool, display modes, the menu on the right button, the
// move tool, the colour read-out, and the operations with the value dialog and the undo copy.
#include "image/image_viewer.h"

#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <map>

#include "../viewers/viewer_engine_fixture.h"
#include "core/language_table.h"
#include "core/message_texts.h"
#include "image/image_library.h"
#include "image/image_operations.h"
#include "image/image_operations_table.h"
#include "image/image_toolbar.h"
#include "image/value_dialog.h"
#include "modal.h"
#include "ui/message_window.h"
#include "viewers/image_placement.h"

namespace tulm::test {
namespace {

class ImageViewerTest : public ViewerEngineTest {
 protected:
  void SetUp() override {
    ViewerEngineTest::SetUp();
    installShippedResources();  // the image library
    dialog = std::make_unique<image::ValueDialog>(window.get());
    question = std::make_unique<MessageWindow>(setup, window.get());
    viewer = new image::ImageViewer(*engine, question.get(), dialog.get());
  }
  void TearDown() override {
    engine.reset();  // the viewer goes with it
    dialog.reset();
    question.reset();
    ViewerEngineTest::TearDown();
  }

  // Opens a picture of the given size: left half red, right half blue, one green pixel at (20, 14).
  QLabel* openPicture(QSize size = {200, 100}, QColor left = Qt::red, QColor right = Qt::blue) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(left);
    for (int y = 0; y < size.height(); ++y)
      for (int x = size.width() / 2; x < size.width(); ++x) picture.setPixelColor(x, y, right);
    if (picture.valid(20, 14)) picture.setPixelColor(20, 14, QColor(0x12, 0xAB, 0x3C));
    const QString p = path("files/picture.png");
    QDir().mkpath(path("files"));
    EXPECT_TRUE(picture.save(p));
    openNow(p);
    EXPECT_TRUE(engine->mainImage());
    return engine->paint();
  }
  QComboBox* box() { return viewer->toolbar().zoomBox(); }
  void choose(const QString& text) {
    box()->setCurrentText(text);
    viewer->zoom_percentSelect(text);
  }
  void press(QWidget* w, Qt::MouseButton b, QPoint at, Qt::KeyboardModifiers m = {}) {
    QMouseEvent e(QEvent::MouseButtonPress, at, w->mapToGlobal(at), b, b, m);
    QApplication::sendEvent(w, &e);
  }
  void waitForChange(QSignalSpy& spy, int count = 1) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return spy.count() >= count; }));
  }
  QImage held() { return image::heldPicture(engine->paint()); }

  std::unique_ptr<image::ValueDialog> dialog;
  std::unique_ptr<MessageWindow> question;
  image::ImageViewer* viewer = nullptr;
};

TEST_F(ImageViewerTest, ZoomToolFromTenPercentShowsRoundedUpNumbersAndDrawsWholeTenths) {
  QLabel* paint = openPicture();
  viewer->tbiToolClick(1);
  EXPECT_EQ(engine->imageTool, 1);
  choose("10%");
  const struct {
    const char* text;
    QSize size;
  } steps[] = {{"16%", {40, 20}}, {"25.6%", {60, 30}}, {"41.6%", {80, 40}}};
  for (const auto& s : steps) {
    press(paint, Qt::LeftButton, {2, 2});
    EXPECT_EQ(box()->currentText(), s.text);
    EXPECT_EQ(paint->size(), s.size);
  }
  // The record keeps its zoom text: the next layout pass goes by the display mode.
  EXPECT_EQ(engine->mainRecord().zoom_text, "10%");
}

TEST_F(ImageViewerTest, ZoomToolStopsAtItsLimits) {
  QLabel* paint = openPicture();
  viewer->tbiToolClick(1);
  choose("12%");
  const QSize before = paint->size();
  press(paint, Qt::RightButton, {2, 2});  // 7.5 %
  EXPECT_EQ(box()->currentText(), "12%");
  EXPECT_EQ(paint->size(), before);
  choose("3751%");
  press(paint, Qt::LeftButton, {2, 2});
  EXPECT_EQ(box()->currentText(), "3751%");
}

TEST_F(ImageViewerTest, ZoomBoxTextThatIsNoNumberShowsNaturalSizeAndOnly100KeepsTheMode) {
  QLabel* paint = openPicture();
  ASSERT_EQ(engine->mainRecord().display_mode, Maximized);
  box()->lineEdit()->setText("abc");
  QTest::keyClick(box()->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(box()->currentText(), "100%");
  EXPECT_EQ(paint->size(), QSize(200, 100));
  EXPECT_EQ(engine->mainRecord().display_mode, Maximized);
  choose("100%");
  EXPECT_EQ(engine->mainRecord().display_mode, Maximized);
  EXPECT_TRUE(control("tbi18")->isVisible());
  choose("50%");
  EXPECT_EQ(engine->mainRecord().display_mode, Zoomed);
  EXPECT_EQ(engine->displayMode, Zoomed);
  EXPECT_DOUBLE_EQ(engine->lastZoomPercent, 50);
  EXPECT_TRUE(control("tbi18ii")->isVisible());
  EXPECT_FALSE(control("tbi18")->isVisible());
  EXPECT_EQ(paint->size(), QSize(100, 50));
}

TEST_F(ImageViewerTest, DisplayModeButtonStepsBothWays) {
  openPicture();
  const int forward[] = {Original, Zoomed, Maximized};
  for (int mode : forward) {
    viewer->stepDisplayMode(true);
    EXPECT_EQ(engine->mainRecord().display_mode, mode);
  }
  const int back[] = {Zoomed, Original, Maximized};
  for (int mode : back) {
    viewer->stepDisplayMode(false);
    EXPECT_EQ(engine->mainRecord().display_mode, mode);
  }
  viewer->stepDisplayMode(true);  // Original: natural size
  EXPECT_EQ(engine->paint()->size(), QSize(200, 100));
  EXPECT_EQ(box()->currentText(), "100%");
}

TEST_F(ImageViewerTest, WithTheZoomToolOnlyCtrlRightButtonOpensTheMenu) {
  QLabel* paint = openPicture();
  viewer->tbiToolClick(1);
  choose("100%");
  press(paint, Qt::RightButton, {2, 2});
  EXPECT_FALSE(viewer->menu()->isVisible());
  EXPECT_EQ(box()->currentText(), "62.5%");
  press(paint, Qt::RightButton, {2, 2}, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return viewer->menu()->isVisible(); }));
  EXPECT_EQ(box()->currentText(), "62.5%");
  viewer->menu()->close();
}

TEST_F(ImageViewerTest, MoveToolNeverShowsAGapAtTheCanvasEdge) {
  QLabel* paint = openPicture({1000, 800});
  viewer->tbiToolClick(2);
  choose("100%");  // larger than the canvas both ways
  const QPoint start = paint->pos();
  ASSERT_LT(start.x(), 0);
  press(paint, Qt::LeftButton, {10, 10});
  auto dragBy = [&](QPoint d) {
    QMouseEvent e(QEvent::MouseMove, QPointF(10, 10) + d, paint->mapToGlobal(QPoint(10, 10)) + d, Qt::NoButton,
                  Qt::LeftButton, {});
    QApplication::sendEvent(paint, &e);
  };
  dragBy({5, 5});
  EXPECT_EQ(paint->pos(), start + QPoint(5, 5));
  dragBy({-start.x() + 5, 0});  // would leave a gap at the left: stays
  EXPECT_EQ(paint->pos(), start + QPoint(5, 5));
  EXPECT_LT(paint->x(), 0);
  EXPECT_GT(paint->x() + paint->width(), engine->canvas()->width());
}

TEST_F(ImageViewerTest, ColourReadOutAtFiftyPercentReadsTwiceTheMouseCoordinates) {
  QLabel* paint = openPicture();
  choose("50%");
  ASSERT_EQ(paint->size(), QSize(100, 50));
  press(paint, Qt::LeftButton, {10, 7});
  auto* info = control("img_info");
  EXPECT_TRUE(info->isVisible());
  EXPECT_EQ(labelText("img_info_size"), "200 x 100");
  ASSERT_TRUE(QTest::qWaitFor([&] { return labelText("c_hex") == "Hex: #12AB3C"; }));
  EXPECT_EQ(labelText("c_x"), "X: 20");
  EXPECT_EQ(labelText("c_y"), "Y: 14");
  EXPECT_EQ(labelText("c_r"), "R: 18");
  EXPECT_EQ(labelText("c_g"), "G: 171");
  EXPECT_EQ(labelText("c_b"), "B: 60");
  QMouseEvent up(QEvent::MouseButtonRelease, QPointF(10, 7), paint->mapToGlobal(QPoint(10, 7)), Qt::LeftButton,
                 Qt::NoButton, {});
  QApplication::sendEvent(paint, &up);
  EXPECT_FALSE(info->isVisible());
}

TEST_F(ImageViewerTest, ThresholdProposesTheMeanLevelAndCancellingStillTakesTheUndoCopy) {
  openPicture();
  const image::ImageLibrary library;
  ASSERT_TRUE(library.isLoaded());
  const int mean = int(*library.meanLevel(engine->paint()->pixmap().toImage()));
  QString proposed;
  ModalAction act("TForm4", [&](QWidget* w) {
    proposed = ui::find<QLineEdit>(w, "Edit1")->text();
    static_cast<image::ValueDialog*>(w)->noClick();
  });
  viewer->operations().run(*image::imageOperation("Threshold1"));
  EXPECT_EQ(proposed, QString::number(mean));
  EXPECT_EQ(viewer->operations().undoCopy().picture.size(), QSize(200, 100));
}

TEST_F(ImageViewerTest, TheValueDialogShowsTheLanguagesTextsOfEachOperation) {
  openPicture();
  struct BuiltInAgain {
    ~BuiltInAgain() { resetMessageTexts(); }
  } builtInAgain;
  for (int line = 0; line < kLanguageLines; ++line) setMessageText(line, "M" + QString::number(line));
  // The controls of TForm4 each operation shows, and the message line each of them reads.
  const struct {
    const char* operation;
    std::vector<std::pair<const char*, int>> texts;  // "" is the window title
  } cases[] = {
      {"AddNoise1", {{"", 227}, {"text", 228}}},
      {"Lighten1", {{"", 225}, {"text", 223}}},
      {"Median1", {{"", 229}, {"text", 230}}},
      {"Dither1", {{"", 213}, {"RadioButton1", 214}, {"RadioButton2", 215}}},
      {"Repair1", {{"", 231}, {"text2", 232}, {"text", 233}, {"Label1", 234}}},
      {"Colorize1", {{"", 216}, {"text2", 217}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operation);
    std::map<std::string, QString> shown;
    ModalAction act("TForm4", [&](QWidget* w) {
      for (const auto& [name, line] : c.texts)
        shown[name] = *name ? w->findChild<QWidget*>(name)->property("text").toString() : w->windowTitle();
      static_cast<image::ValueDialog*>(w)->noClick();
    });
    viewer->operations().run(*image::imageOperation(c.operation));
    for (const auto& [name, line] : c.texts) EXPECT_EQ(shown[name].toStdString(), "M" + std::to_string(line)) << name;
  }
}

TEST_F(ImageViewerTest, GammaPassesTheAcceptedNumberTimesAThousand) {
  openPicture({200, 100}, QColor(100, 150, 200), QColor(30, 60, 90));  // levels a gamma changes
  const QImage before = held().convertToFormat(QImage::Format_RGB32);
  const image::ImageLibrary library;
  auto filtered = [&](int value) {
    return library.filter2(before, 26, value).image.convertToFormat(QImage::Format_RGB32);
  };
  QSignalSpy changed(&viewer->operations(), &image::ImageOperations::changed);
  for (const char* typed : {"2", "220"}) {
    ModalAction act("TForm4", [typed](QWidget* w) {
      ui::find<QLineEdit>(w, "Edit1")->setText(typed);
      static_cast<image::ValueDialog*>(w)->yesClick();
    });
    viewer->operations().run(*image::imageOperation("Gama1"));
    waitForChange(changed, changed.count() + 1);
    const int value = QString(typed).toInt();
    EXPECT_EQ(held().convertToFormat(QImage::Format_RGB32), filtered(value * 1000)) << typed;
    if (value == 220) {
      EXPECT_NE(filtered(220000), filtered(220));  // the factor shows
    }
    viewer->operations().undo();
  }
}

TEST_F(ImageViewerTest, ResampleTwoHundredByFiftyKeepsTheWholePicture) {
  openPicture({100, 100});
  choose("100%");
  QSignalSpy changed(&viewer->operations(), &image::ImageOperations::changed);
  ModalAction act("TForm4", [](QWidget* w) {
    ui::find<QLineEdit>(w, "Edit2")->setText("200");
    ui::find<QLineEdit>(w, "Edit1")->setText("50");
    static_cast<image::ValueDialog*>(w)->yesClick();
  });
  viewer->operations().askResample();
  waitForChange(changed);
  const QImage out = held();
  ASSERT_EQ(out.size(), QSize(200, 50));
  EXPECT_EQ(out.pixelColor(2, 2), QColor(Qt::red));
  EXPECT_EQ(out.pixelColor(197, 47), QColor(Qt::blue));
}

TEST_F(ImageViewerTest, UndoAfterARotationRestoresTheSizeAndAfterAFilterKeepsThePlace) {
  QLabel* paint = openPicture();
  choose("100%");
  auto& ops = viewer->operations();
  QSignalSpy changed(&ops, &image::ImageOperations::changed);
  ops.rotate_image(image::Rotation::Right);
  waitForChange(changed, 1);
  EXPECT_EQ(held().size(), QSize(100, 200));
  ops.undo();
  EXPECT_EQ(held().size(), QSize(200, 100));
  EXPECT_EQ(held().pixelColor(20, 14), QColor(0x12, 0xAB, 0x3C));

  // A filter keeps the view where it is; so does undoing it.
  choose("50%");
  paint->move(3, 4);
  const QRect place = paint->geometry();
  ops.filter_image(0);  // negative
  waitForChange(changed, 3);
  EXPECT_EQ(paint->geometry(), place);
  EXPECT_EQ(box()->currentText(), "50%");
  EXPECT_EQ(held().pixelColor(2, 2), QColor(Qt::cyan));
  ops.undo();
  EXPECT_EQ(paint->geometry(), place);
  EXPECT_EQ(held().pixelColor(2, 2), QColor(Qt::red));
  ops.undo();  // the copy stays: the same picture again
  EXPECT_EQ(held().pixelColor(2, 2), QColor(Qt::red));
}

TEST_F(ImageViewerTest, PasteReplacesThePictureInPlaceAndIsOfferedOnlyWithAPictureOnTheClipboard) {
  QLabel* paint = openPicture();
  QApplication::clipboard()->setText("no picture");
  emit viewer->menu()->aboutToShow();
  EXPECT_FALSE(ui::find<QAction>(viewer->menu(), "Paste1")->isEnabled());
  EXPECT_FALSE(ui::find<QAction>(viewer->menu(), "ExitShow")->isVisible());
  viewer->Copy1Click();
  emit viewer->menu()->aboutToShow();
  EXPECT_TRUE(ui::find<QAction>(viewer->menu(), "Paste1")->isEnabled());
  QImage other(30, 10, QImage::Format_RGB32);
  other.fill(Qt::yellow);
  QApplication::clipboard()->setImage(other);
  const QRect place = paint->geometry();
  viewer->Paste1Click();
  EXPECT_EQ(paint->geometry(), place);
  EXPECT_EQ(held().size(), QSize(30, 10));
}

TEST_F(ImageViewerTest, DeleteAsksWithTheFileNameAndLeavesThePictureShown) {
  openPicture();
  const QString file = engine->currentFile();
  QString asked;
  {
    ModalAction no("TForm2", [&](QWidget* w) {
      asked = w->windowTitle() + "|" + ui::find<QLabel>(w, "text")->text();
      static_cast<MessageWindow*>(w)->noClick();
    });
    viewer->Delete1Click();
  }
  EXPECT_TRUE(QFile::exists(file));
  EXPECT_TRUE(asked.endsWith("|picture.png")) << asked.toStdString();
  {
    ModalAction yes("TForm2", [](QWidget* w) { static_cast<MessageWindow*>(w)->yesClick(); });
    viewer->Delete1Click();
  }
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_TRUE(engine->paint()->isVisible());
}

TEST_F(ImageViewerTest, CropKeepsWhatTheCanvasShowsAndTextIsDrawnWhereClicked) {
  QLabel* paint = openPicture({1000, 800});
  choose("100%");
  paint->move(-520, -100);  // the canvas shows the blue right half from x 520
  auto& ops = viewer->operations();
  QSignalSpy changed(&ops, &image::ImageOperations::changed);
  ops.crop();
  waitForChange(changed);
  const QSize canvas = engine->canvas()->size();
  ASSERT_EQ(held().size(), QSize(1000 - 520, canvas.height()));  // the picture ends before the canvas does
  EXPECT_EQ(held().pixelColor(0, 0), QColor(Qt::blue));

  // Text: prepared in the dialog, drawn by the next press with tool 3, then the tool comes back.
  ModalAction act("TForm4", [](QWidget* w) {
    ui::find<QLineEdit>(w, "Edit3")->setText("Hi");
    static_cast<image::ValueDialog*>(w)->yesClick();
  });
  ops.askText();
  EXPECT_EQ(ui::helpContext(paint), 3);
  choose("50%");
  press(paint, Qt::LeftButton, {10, 10});
  waitForChange(changed, 2);
  EXPECT_EQ(ui::helpContext(paint), 0);
  EXPECT_EQ(held().pixelColor(21, 21), QColor(Qt::white));  // the text's background at twice the click
  EXPECT_EQ(held().pixelColor(18, 18), QColor(Qt::blue));
}

}  // namespace
}  // namespace tulm::test
