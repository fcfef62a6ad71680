// The thumbnail strip and the slideshow on a real engine: tiles filled off the user-interface thread in listing
// order, the strip's layout and buttons, the red "?" of a vanished file, stepping, the play controls and timer, and
// the image keys of the full-screen view.
#include "image/slideshow.h"

#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "../viewers/viewer_engine_fixture.h"
#include "appearance/language.h"
#include "core/language_table.h"
#include "core/message_texts.h"
#include "image/image_viewer.h"
#include "image/thumbnail_loader.h"
#include "image/thumbnail_strip.h"
#include "image/value_dialog.h"
#include "modal.h"
#include "ui/message_window.h"
#include "ui/themed_parts.h"

namespace tulm::test {
namespace {

// A decoder that holds every file whose name is in `held` until released; counts its calls.
struct GatedDecoder {
  std::mutex mutex;
  std::condition_variable changed;
  QStringList held;
  std::atomic<int> calls{0};

  image::ThumbnailLoader::Decoder decoder() {
    return [this](const QString& path, int side) {
      ++calls;
      std::unique_lock<std::mutex> lock(mutex);
      changed.wait(lock, [&] { return !held.contains(QFileInfo(path).fileName()); });
      QImage picture(side, side / 2, QImage::Format_RGB32);
      picture.fill(Qt::darkGreen);
      return picture;
    };
  }
  void release() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      held.clear();
    }
    changed.notify_all();
  }
};

class SlideshowTest : public ViewerEngineTest {
 protected:
  void SetUp() override {
    ViewerEngineTest::SetUp();
    installShippedResources();
    dialog = std::make_unique<image::ValueDialog>(window.get());
    question = std::make_unique<MessageWindow>(setup, window.get());
    viewer = new image::ImageViewer(*engine, question.get(), dialog.get());
    slides = new image::Slideshow(*engine, *viewer, dialog.get(), viewer);
  }
  void TearDown() override {
    gate.release();
    engine.reset();
    dialog.reset();
    question.reset();
    ViewerEngineTest::TearDown();
  }

  // Pictures 40 x 30 named in the folder "photos", each of its own colour, and a text file between them.
  QStringList makeFolder(const QStringList& names) {
    QDir().mkpath(path("photos"));
    QStringList paths;
    int hue = 0;
    for (const QString& n : names) {
      QImage picture(40, 30, QImage::Format_RGB32);
      picture.fill(QColor::fromHsv((hue += 40) % 360, 255, 255));
      EXPECT_TRUE(picture.save(path("photos/" + n)));
      paths << path("photos/" + n);
    }
    writeFile("photos/notes.txt", "not a picture");
    return paths;
  }
  image::ThumbnailStrip& strip() { return slides->strip(); }
  void openStrip(int count = 0) {
    strip().open(count, 150);
    ASSERT_TRUE(strip().shownOpen());
  }
  void waitForTiles(QSignalSpy& spy, int n) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return spy.count() >= n; }));
  }
  // Steps and waits until the step's file is on screen.
  void step(const std::function<void()>& action) {
    QSignalSpy shown(slides, &image::Slideshow::fileShown);
    action();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.count() > 0; }));
  }
  bool key(int k, Qt::KeyboardModifiers m = {}) {
    QKeyEvent e(QEvent::KeyPress, k, m);
    return engine->fullScreenImageKey(&e);
  }
  QString shownName() { return QFileInfo(engine->paint()->toolTip()).fileName(); }

  std::unique_ptr<image::ValueDialog> dialog;
  std::unique_ptr<MessageWindow> question;
  image::ImageViewer* viewer = nullptr;
  image::Slideshow* slides = nullptr;
  GatedDecoder gate;
};

TEST_F(SlideshowTest, TilesArriveInListingOrderWhileTheWindowKeepsWorking) {
  const QStringList files = makeFolder({"a.png", "b.png", "c.png", "d.png", "e.png", "f.png"});
  openNow(files[2]);
  strip().loader().setDecoder(gate.decoder());
  gate.held = {"b.png"};
  QSignalSpy tiles(&strip(), &image::ThumbnailStrip::tileFilled);
  openStrip();                    // returns with b.png still held: nothing waits for the decoders
  EXPECT_EQ(strip().count(), 6);  // every tile is there at once, the text file left out
  EXPECT_EQ(strip().current(), 2);
  waitForTiles(tiles, 1);
  // The event loop runs meanwhile (a timer fires), and the files after the held one are not handed out ahead of it.
  bool ticked = false;
  QTimer::singleShot(10, [&] { ticked = true; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return ticked && gate.calls >= 6; }));
  EXPECT_EQ(tiles.count(), 1);
  gate.release();
  waitForTiles(tiles, 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(tiles.at(i).at(0).toInt(), i);
  EXPECT_FALSE(strip().picture(5)->pixmap().isNull());
}

TEST_F(SlideshowTest, ClosingTheStripCancelsTheThumbnailsNotYetMade) {
  QStringList names;
  for (int i = 0; i < 40; ++i) names << QString("p%1.png").arg(i, 2, 10, QChar('0'));
  const QStringList files = makeFolder(names);
  openNow(files[0]);
  strip().loader().setDecoder(gate.decoder());
  gate.held = names;
  QSignalSpy tiles(&strip(), &image::ThumbnailStrip::tileFilled);
  openStrip();
  ASSERT_TRUE(QTest::qWaitFor([&] { return gate.calls >= 1; }));
  slides->thumbnailsClick();  // pressed again: closes
  EXPECT_FALSE(strip().shownOpen());
  gate.release();
  strip().loader().waitForIdle();
  QCoreApplication::processEvents();
  EXPECT_EQ(tiles.count(), 0);
  EXPECT_LT(gate.calls, 40);  // those not begun were never decoded

  // Leaving the folder by opening another file does the same, and the canvas gets its width back.
  gate.held = names;
  gate.calls = 0;
  openStrip();
  ASSERT_TRUE(QTest::qWaitFor([&] { return gate.calls >= 1; }));
  openNow(file("elsewhere.png", QByteArray()));  // not a picture: the main image is only discarded
  EXPECT_FALSE(strip().shownOpen());
  EXPECT_FALSE(engine->slidePanel()->isVisible());
  gate.release();
  strip().loader().waitForIdle();
  QCoreApplication::processEvents();
  EXPECT_EQ(tiles.count(), 0);
  EXPECT_LT(gate.calls, 40);
}

TEST_F(SlideshowTest, StripTakesItsWidthFromTheCanvasAndItsButtonsScrollAndSize) {
  const QStringList files = makeFolder({"a.png", "b.png", "c.png"});
  openNow(files[0]);
  QSignalSpy tiles(&strip(), &image::ThumbnailStrip::tileFilled);
  openStrip();
  waitForTiles(tiles, 3);  // the real library's thumbnails
  const int w = strip().tileWidth();
  EXPECT_EQ(w, 190);
  EXPECT_EQ(engine->canvas()->width(), show->width() - w - 8);
  QWidget* slide = engine->slidePanel();
  EXPECT_TRUE(slide->isVisible());
  EXPECT_EQ(slide->x(), show->width() - w - 3);
  EXPECT_EQ(strip().picture(1)->pixmap().size(), QSize(40, 30));  // never enlarged
  // "»" until it stops: the last entry on top; "«" back.
  auto* down = control<QPushButton>("slide_down");
  for (int i = 0; i < 5; ++i) QTest::mouseClick(down, Qt::LeftButton);
  EXPECT_EQ(strip().scroll(), -2);
  EXPECT_FALSE(strip().tile(0)->isVisible());
  EXPECT_EQ(strip().tile(2)->y(), 20);
  QTest::mouseClick(control<QPushButton>("slide_up"), Qt::LeftButton);
  EXPECT_EQ(strip().scroll(), -1);
  // "-" makes the tiles smaller, and the canvas grows by as much.
  QTest::mouseClick(control<QPushButton>("slide_minus"), Qt::LeftButton);
  EXPECT_EQ(strip().offset(), 5);
  EXPECT_EQ(strip().tileWidth(), 180);
  EXPECT_EQ(engine->canvas()->width(), show->width() - 180 - 8);
  QTest::mouseDClick(slide, Qt::LeftButton, {}, {2, slide->height() - 2});
  EXPECT_EQ(strip().offset(), 0);
  // Closed again: the canvas takes the whole width.
  slides->thumbnailsClick();
  EXPECT_FALSE(slide->isVisible());
  EXPECT_EQ(engine->canvas()->width(), show->width() - 4);
}

TEST_F(SlideshowTest, ClickedTileShowsItsFileAndAVanishedOneGetsARedQuestionMarkOnce) {
  const QStringList files = makeFolder({"a.png", "b.png", "c.png"});
  openNow(files[0]);
  engine->mainRecord().display_mode = 2;
  QSignalSpy tiles(&strip(), &image::ThumbnailStrip::tileFilled);
  openStrip();
  waitForTiles(tiles, 3);
  step([&] { QTest::mouseClick(strip().picture(1), Qt::LeftButton); });
  EXPECT_EQ(shownName(), "b.png");
  EXPECT_EQ(labelText("FILE_NAME_CAPTION"), "b.png");
  EXPECT_EQ(engine->mainRecord().display_mode, 2);  // the record stays that of the window
  EXPECT_EQ(strip().current(), 1);
  EXPECT_TRUE(engine->mainButtonHint().startsWith("b.png\nType: SlideShow\nSize: "));

  ASSERT_TRUE(QFile::remove(files[2]));
  QLabel* picture = strip().picture(2);
  QTest::mouseClick(strip().tile(2), Qt::LeftButton);
  const QImage marked = picture->pixmap().toImage();
  int red = 0;
  for (int y = 2; y < 26; ++y)
    for (int x = 2; x < 18; ++x) red += marked.pixelColor(x, y) == QColor(Qt::red);
  EXPECT_GT(red, 10);
  const qint64 once = picture->pixmap().cacheKey();
  QTest::mouseClick(picture, Qt::LeftButton);
  EXPECT_EQ(picture->pixmap().cacheKey(), once);
  EXPECT_EQ(shownName(), "b.png");
  EXPECT_EQ(strip().current(), 1);
}

TEST_F(SlideshowTest, StepsWithoutTheStripGoThroughTheFolderAndAOneImageFolderStaysPut) {
  const QStringList files = makeFolder({"a.png", "b.png"});
  openNow(files[1]);
  step([&] { slides->post(5); });
  EXPECT_EQ(shownName(), "a.png");  // past the last: the first
  step([&] { slides->post(6); });
  EXPECT_EQ(shownName(), "b.png");  // before the first: the last

  QFile::remove(files[0]);
  step([&] { slides->post(5); });  // one image left: it is shown again
  EXPECT_EQ(shownName(), "b.png");
  QSignalSpy shown(slides, &image::Slideshow::fileShown);
  slides->post(6);  // and backward nothing happens at all
  QCoreApplication::processEvents();
  EXPECT_EQ(shown.count(), 0);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(SlideshowTest, PlayControlsRunTheTimerWithinTheIntervalLimits) {
  const QStringList files = makeFolder({"a.png", "b.png"});
  openNow(files[0]);
  auto* sl1 = control<QPushButton>("sl1");
  auto* sl2 = control<QPushButton>("sl2");
  EXPECT_LT(sl1->x(), 0);  // the controls wait outside the canvas
  QTest::mouseClick(sl2, Qt::LeftButton);
  EXPECT_EQ(sl1->x(), 0);
  EXPECT_EQ(control("sl_group")->x(), 37);
  EXPECT_EQ(sl2->text(), image::slideSymbol("7 "));

  for (int i = 0; i < 8; ++i) QTest::mouseClick(control<QPushButton>("sll2"), Qt::LeftButton);
  EXPECT_EQ(labelText("sl3"), "1");
  for (int i = 0; i < 102; ++i) QTest::mouseClick(control<QPushButton>("sll1"), Qt::LeftButton);
  EXPECT_EQ(labelText("sl3"), "100");
  for (int i = 0; i < 97; ++i) QTest::mouseClick(control<QPushButton>("sll2"), Qt::LeftButton);

  QTimer* timer = slides->timer();
  QTest::mouseClick(sl1, Qt::LeftButton);
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(timer->interval(), 3000);
  EXPECT_EQ(engine->mainRecord().slideshow_running, 1);
  EXPECT_EQ(sl1->text(), image::slideSymbol(";"));
  EXPECT_EQ(sl1->toolTip(), "Pause");
  step([&] { slides->t_slideTimer(); });  // a tick steps to the next image
  EXPECT_EQ(shownName(), "b.png");
  EXPECT_TRUE(timer->isActive());
  QTest::mouseClick(sl1, Qt::LeftButton);
  EXPECT_FALSE(timer->isActive());
  EXPECT_EQ(sl1->text(), image::slideSymbol("4"));
  // A new open clears the flag of the main image, and the layout stops the timer with it.
  QTest::mouseClick(sl1, Qt::LeftButton);
  openNow(files[0]);
  EXPECT_FALSE(timer->isActive());
}

TEST_F(SlideshowTest, ThePlayButtonShowsTheLanguagesPlayAndPauseHintsInTurn) {
  ThemedParts themes;
  slides->addThemedParts(themes);
  QStringList lines;
  for (int line = 0; line < kLanguageLines; ++line) lines << "L" + QString::number(line);
  struct BuiltInAgain {
    ~BuiltInAgain() { resetMessageTexts(); }  // the language replaced the message texts too
  } builtInAgain;
  appearance::applyLanguageLines(lines, themes, setup);
  openNow(makeFolder({"a.png"})[0]);
  auto* sl1 = control<QPushButton>("sl1");
  EXPECT_EQ(sl1->toolTip(), "L178");
  EXPECT_EQ(control("sl4")->toolTip(), "L37");
  slides->sl1Click();
  EXPECT_EQ(sl1->toolTip(), "L179");  // the player's Pause line
  slides->sl1Click();
  EXPECT_EQ(sl1->toolTip(), "L178");
}

TEST_F(SlideshowTest, FullScreenImageKeys) {
  const QStringList files = makeFolder({"a.png", "b.png", "c.png"});
  openNow(files[0]);
  // Tools, copy and the save request.
  const struct {
    int key;
    int tool;
  } tools[] = {{Qt::Key_M, 2}, {Qt::Key_Z, 1}, {Qt::Key_A, 0}};
  for (const auto& t : tools) {
    EXPECT_TRUE(key(t.key));
    EXPECT_EQ(ui::helpContext(engine->paint()), t.tool);
  }
  QApplication::clipboard()->clear();
  EXPECT_TRUE(key(Qt::Key_C, Qt::ControlModifier));
  EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(40, 30));
  QSignalSpy save(viewer, &image::ImageViewer::saveRequested);
  EXPECT_TRUE(key(Qt::Key_S, Qt::ControlModifier));
  EXPECT_EQ(save.count(), 1);
  // Without the strip: through the folder.
  step([&] { key(Qt::Key_Space); });
  EXPECT_EQ(shownName(), "b.png");
  step([&] { key(Qt::Key_Backspace); });
  EXPECT_EQ(shownName(), "a.png");
  EXPECT_FALSE(key(Qt::Key_Home));
  // With the strip: through its entries, and the keypad sizes it.
  QSignalSpy tiles(&strip(), &image::ThumbnailStrip::tileFilled);
  openStrip();
  waitForTiles(tiles, 3);
  step([&] { key(Qt::Key_End); });
  EXPECT_EQ(shownName(), "c.png");
  EXPECT_EQ(strip().scroll(), -2);
  step([&] { key(Qt::Key_Down); });
  EXPECT_EQ(shownName(), "a.png");
  step([&] { key(Qt::Key_Up); });
  EXPECT_EQ(shownName(), "c.png");
  step([&] { key(Qt::Key_Home); });
  EXPECT_EQ(shownName(), "a.png");
  EXPECT_TRUE(key(Qt::Key_Plus, Qt::KeypadModifier));
  EXPECT_EQ(strip().offset(), -25);
  for (int i = 0; i < 12; ++i) key(Qt::Key_Minus, Qt::KeypadModifier);
  EXPECT_EQ(strip().offset(), 125);
  EXPECT_FALSE(key(Qt::Key_Minus));  // the main keyboard's minus is not the keypad's
}

TEST_F(SlideshowTest, DeleteInTheFullScreenViewStepsOnAndAsksAboutTheFileItLeft) {
  const QStringList files = makeFolder({"a.png", "b.png"});
  openNow(files[0]);
  QTest::mouseClick(control<QPushButton>("sl1"), Qt::LeftButton);
  QString asked;
  ModalAction yes("TForm2", [&](QWidget* w) {
    asked = ui::find<QLabel>(w, "text")->text();
    static_cast<MessageWindow*>(w)->yesClick();
  });
  QSignalSpy shown(slides, &image::Slideshow::fileShown);
  key(Qt::Key_Delete);
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown.count() > 0; }));
  EXPECT_EQ(shownName(), "b.png");
  EXPECT_EQ(asked, "a.png");
  EXPECT_FALSE(QFile::exists(files[0]));
}

TEST_F(SlideshowTest, ThumbnailsExLoadsTheCountAskedFor) {
  const QStringList files = makeFolder({"a.png", "b.png", "c.png", "d.png"});
  openNow(files[0]);
  QSignalSpy first(&strip(), &image::ThumbnailStrip::tileFilled);
  slides->thumbnailsClick();
  ASSERT_EQ(strip().count(), 4);
  waitForTiles(first, 4);
  ModalAction answer("TForm4", [](QWidget* w) {
    EXPECT_EQ(w->windowTitle(), "ThumbnailsEx");
    EXPECT_TRUE(ui::find<QRadioButton>(w, "RadioButton2")->isChecked());
    ui::find<QLineEdit>(w, "Edit1")->setText("2");
    ui::find<QLineEdit>(w, "Edit2")->setText("20");
    QTest::mouseClick(ui::find<QWidget>(w, "yes"), Qt::LeftButton);
  });
  QSignalSpy tiles(&strip(), &image::ThumbnailStrip::tileFilled);
  slides->thumbnailsExClick();
  EXPECT_EQ(strip().count(), 2);
  waitForTiles(tiles, 2);
  EXPECT_EQ(strip().picture(0)->pixmap().size(), QSize(20, 15));  // shrunk to the size asked for
}

}  // namespace
}  // namespace tulm::test
