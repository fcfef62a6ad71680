#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "message_box_catcher.h"
#include "viewer_engine_fixture.h"

namespace tulm {
namespace {

QByteArray tinyPng(QColor c) {
  QImage img(8, 4, QImage::Format_RGB32);
  img.fill(c);
  QByteArray out;
  QBuffer buf(&out);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "PNG");
  return out;
}

class ViewerWindowsTest : public test::ViewerEngineTest {
 protected:
  void SetUp() override {
    ViewerEngineTest::SetUp();
    engine->setImageLoader([](const QString& p, int, QSize) {
      LoadedImage out;
      out.image = QImage(p);
      return out;
    });
  }
  // Opens a file into the main window and pins it.
  void pin(const QString& p) {
    openNow(p);
    engine->new_window1Click();
  }
  QString caption(int position) { return engine->windowButton(position)->property("caption").toString(); }
  int state(int position) { return ui::tag(engine->windowButton(position)); }
  void hoverAndClick(int position) {
    ui::Picture* b = engine->windowButton(position);
    QTest::mouseMove(b, QPoint(10, 10));
    engine->windowButtonMouseMove(b);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(10, 10));
  }
};

TEST_F(ViewerWindowsTest, PinningKeepsTheMainWindowAndAddsAButtonWithItsCopy) {
  const QString a = file("alpha.txt", "first text");
  pin(a);
  ASSERT_EQ(engine->windowCount(), 1);
  EXPECT_EQ(engine->textWindowCount(), 1);
  EXPECT_EQ(ui::helpContext(engine->windowButton(0)), 1);
  EXPECT_EQ(state(0), 0);
  EXPECT_EQ(engine->windowButton(0)->toolTip(), "alpha.txt\nType: Type Of File\nSize: 12 KB");
  EXPECT_EQ(engine->windowButton(0)->x(), 92);
  EXPECT_EQ(engine->pinnedMemo(1)->toPlainText(), "first text");
  EXPECT_FALSE(engine->pinnedMemo(1)->isVisible());
  EXPECT_TRUE(engine->viewingMain());
  EXPECT_TRUE(engine->mainMemo()->isVisible());
  EXPECT_EQ(caption(0), "text 1");  // the default tab settings: fixed caption and number

  pin(file("pic.png", tinyPng(Qt::green)));
  ASSERT_EQ(engine->windowCount(), 2);
  EXPECT_EQ(engine->imageWindowCount(), 1);
  EXPECT_EQ(state(1), 3);
  EXPECT_EQ(ui::helpContext(engine->windowButton(1)), 0);
  EXPECT_EQ(engine->windowButton(1)->x(), 92 + 92);
  EXPECT_EQ(engine->pinnedRecord(0).slideshow_running, 0);
  EXPECT_EQ(engine->pinnedImage(0)->pixmap().toImage().pixelColor(1, 1), QColor(Qt::green));
  EXPECT_EQ(caption(1), "image 1");

  // The pinned memo holds its own copy: the image replaced the main text, the pinned text stays.
  EXPECT_FALSE(engine->mainText());
  EXPECT_EQ(engine->pinnedMemo(1)->toPlainText(), "first text");
}

TEST_F(ViewerWindowsTest, SelectingShowsAWindowAndTheMainButtonBringsTheMainWindowBack) {
  pin(file("one.txt", "one"));
  pin(file("pic.png", tinyPng(Qt::red)));
  openNow(file("main.txt", "main"));

  hoverAndClick(0);
  EXPECT_FALSE(engine->viewingMain());
  EXPECT_EQ(state(0), 2);
  EXPECT_TRUE(engine->pinnedMemo(1)->isVisible());
  EXPECT_FALSE(engine->mainMemo()->isVisible());
  EXPECT_EQ(engine->mainButtonState(), 0);
  EXPECT_EQ(engine->selectedPosition(), 0);
  EXPECT_EQ(engine->get_component(), 1);
  EXPECT_EQ(labelText("FILE_NAME_CAPTION"), "one.txt");
  EXPECT_EQ(ui::color(show), setup.text_view_color);
  EXPECT_TRUE(control("close_window")->isVisible());
  EXPECT_FALSE(control("new_window")->isVisible());

  hoverAndClick(1);
  EXPECT_EQ(state(0), 0);
  EXPECT_EQ(state(1), 5);
  EXPECT_EQ(engine->get_component(), 2);
  EXPECT_TRUE(engine->pinnedImage(0)->isVisible());
  EXPECT_FALSE(engine->pinnedMemo(1)->isVisible());
  EXPECT_EQ(ui::color(control("platno")), setup.image_canvas_color);
  EXPECT_EQ(engine->mainButtonState(), 3);

  // A click without the mouse over the button first does nothing (the hover state opens the window).
  engine->nzdrojClick(engine->windowButton(0));
  EXPECT_EQ(state(1), 5);

  // The hover timer firing while the window is hidden keeps "close window" for the shown pinned window.
  window->hide();
  engine->t_unselectedTimer();
  window->show();
  EXPECT_TRUE(control("close_window")->isVisible());
  EXPECT_FALSE(control("new_window")->isVisible());

  QTest::mouseClick(control("tlmain"), Qt::LeftButton);
  EXPECT_TRUE(engine->viewingMain());
  EXPECT_EQ(engine->mainButtonState(), 2);
  EXPECT_EQ(state(1), 3);
  EXPECT_TRUE(engine->mainMemo()->isVisible());
  EXPECT_FALSE(engine->pinnedImage(0)->isVisible());
  EXPECT_EQ(labelText("FILE_NAME_CAPTION"), "main.txt");
  EXPECT_EQ(labelText("FILE_SIZE"), " | Size: 12 KB");
}

// The toolbars belong to the text and image parts: the engine only says which look the shown content's takes.
TEST_F(ViewerWindowsTest, ToolbarLookFollowsTheShownContentAndItsWindow) {
  std::vector<ToolbarLook> looks;
  QStringList zooms;
  QObject::connect(engine.get(), &ViewerEngine::toolbarLookChanged, [&](const ToolbarLook& l) { looks.push_back(l); });
  QObject::connect(engine.get(), &ViewerEngine::zoomTextChanged, [&](const QString& z) { zooms << z; });
  pin(file("one.txt", "one"));
  ASSERT_FALSE(looks.empty());
  EXPECT_EQ(looks.back().component, 1);
  EXPECT_EQ(looks.back().background, setup.view_color);
  EXPECT_EQ(looks.back().buttonDown, setup.button_down_color);
  EXPECT_EQ(looks.back().selected, engine->textScrollMode);
  pin(file("pic.png", tinyPng(Qt::red)));
  EXPECT_EQ(looks.back().component, 2);
  ASSERT_FALSE(zooms.isEmpty());
  EXPECT_EQ(zooms.back(), engine->mainRecord().zoom_text);

  looks.clear();
  hoverAndClick(1);
  ASSERT_FALSE(looks.empty());
  EXPECT_EQ(looks.back().component, 2);
  EXPECT_EQ(looks.back().background, setup.image_view_color);
  EXPECT_EQ(looks.back().buttonDown, setup.image_button_down_color);
  EXPECT_EQ(zooms.back(), engine->pinnedRecord(0).zoom_text);
  hoverAndClick(0);
  EXPECT_EQ(looks.back().component, 1);
  EXPECT_EQ(looks.back().background, setup.text_view_color);
  EXPECT_EQ(looks.back().buttonDown, setup.text_button_down_color);
}

TEST_F(ViewerWindowsTest, ClosingSelectsTheNextOrTheNewLastAndKeepsPositionsRight) {
  pin(file("t1.txt", "t1"));
  pin(file("i1.png", tinyPng(Qt::red)));
  pin(file("t2.txt", "t2"));
  pin(file("i2.png", tinyPng(Qt::blue)));

  // Close the text window t1 in front of the image windows: i1 moves to position 0 and is selected.
  hoverAndClick(0);
  QTest::mouseMove(control("close_window"), QPoint(10, 10));
  engine->close_window1Click();
  ASSERT_EQ(engine->windowCount(), 3);
  EXPECT_EQ(engine->textWindowCount(), 1);
  EXPECT_EQ(ui::helpContext(engine->windowButton(1)), 1);  // t2 is now text window 1
  EXPECT_EQ(engine->windowButton(0)->x(), 92);
  EXPECT_EQ(engine->selectedPosition(), 0);
  EXPECT_EQ(state(0), 5);
  EXPECT_EQ(engine->pinnedImage(0)->pixmap().toImage().pixelColor(1, 1), QColor(Qt::red));
  EXPECT_EQ(ui::tag(engine->pinnedImage(1)), 2);  // i2's control knows its new bar position
  EXPECT_EQ(caption(1), "text 1");

  // The image window's close button closes that image window.
  engine->close_window1Click();
  ASSERT_EQ(engine->windowCount(), 2);
  EXPECT_EQ(engine->imageWindowCount(), 1);
  EXPECT_EQ(engine->pinnedImage(0)->pixmap().toImage().pixelColor(1, 1), QColor(Qt::blue));
  EXPECT_EQ(engine->selectedPosition(), 0);
  EXPECT_EQ(engine->pinnedMemo(1)->toPlainText(), "t2");
  EXPECT_EQ(caption(1), "image 1");

  // Closing the last selects the new last one.
  hoverAndClick(1);
  engine->close_window1Click();
  ASSERT_EQ(engine->windowCount(), 1);
  EXPECT_EQ(state(0), 2);
  EXPECT_EQ(engine->pinnedMemo(1)->toPlainText(), "t2");

  // Closing the only one shows the main window.
  engine->close_window1Click();
  EXPECT_EQ(engine->windowCount(), 0);
  EXPECT_TRUE(engine->viewingMain());
}

TEST_F(ViewerWindowsTest, CaptionsFollowTheTabSettingsAndNeverChangeOnHover) {
  setup.text_tab_show_strings = 0;
  setup.text_tab_show_count = 1;
  setup.image_tab_show_strings = 0;
  setup.image_tab_show_ext = 1;
  setup.image_tab_show_number = 0;
  pin(file("readme.txt", "r"));
  pin(file("photo.png", tinyPng(Qt::red)));
  EXPECT_EQ(caption(0), "readme 1/2");
  EXPECT_EQ(caption(1), "png");
  pin(file("notes.log", "n"));
  EXPECT_EQ(caption(0), "readme 1/3");  // the count follows
  EXPECT_EQ(caption(2), "notes 2/3");

  hoverAndClick(2);
  for (int i = 0; i < 3; ++i) {
    engine->windowButtonMouseMove(engine->windowButton(i));
    EXPECT_EQ(caption(0), "readme 1/3");
    EXPECT_EQ(caption(1), "png");
    EXPECT_EQ(caption(2), "notes 2/3");
  }
  engine->t_unselectedTimer();
  EXPECT_EQ(state(0), 0);
  EXPECT_EQ(state(2), 2);  // the selected window keeps its look
}

TEST_F(ViewerWindowsTest, BarArrowsAppearWhenButtonsOverflowAndScrollThem) {
  menu->resize(420, 40);  // room for the main button, two buttons and the arrows
  for (int i = 0; i < 4; ++i) pin(file(QString("f%1.txt").arg(i), "x"));
  EXPECT_TRUE(engine->windowButton(1)->isVisible());
  EXPECT_FALSE(engine->windowButton(2)->isVisible());  // 276 lies beyond 420 - 92 - 92
  EXPECT_FALSE(engine->windowButton(3)->isVisible());
  EXPECT_TRUE(control("prb")->isVisible());
  EXPECT_TRUE(control("nxb1")->isVisible());
  EXPECT_EQ(control("nxb1")->x(), 420 - 46);
  EXPECT_EQ(control("prb")->x(), 420 - 92);

  QTest::mouseClick(control("nxb1"), Qt::LeftButton);
  EXPECT_FALSE(engine->windowButton(0)->isVisible());
  EXPECT_TRUE(engine->windowButton(2)->isVisible());
  EXPECT_EQ(engine->windowButton(2)->x(), 92 + 92);
  EXPECT_TRUE(control("prb1")->isVisible());
  EXPECT_TRUE(control("nxb1")->isVisible());
  engine->nxb2Click();
  EXPECT_TRUE(engine->windowButton(3)->isVisible());
  EXPECT_TRUE(control("nxb")->isVisible());  // nothing more to the right
  engine->prb2Click();
  engine->prb2Click();
  EXPECT_TRUE(engine->windowButton(0)->isVisible());
  EXPECT_TRUE(control("prb")->isVisible());

  menu->resize(900, 40);  // wide enough again: all shown, no arrows
  QApplication::processEvents();
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(engine->windowButton(i)->isVisible());
  EXPECT_FALSE(control("nxb1")->isVisible());
  EXPECT_FALSE(control("prb")->isVisible());
}

TEST_F(ViewerWindowsTest, FiveHundredImageWindowsAreTheLimitForEitherKind) {
  const QString p = file("pic.png", tinyPng(Qt::red));
  openNow(p);
  for (int i = 0; i < 500; ++i) engine->new_window1Click();
  EXPECT_EQ(engine->imageWindowCount(), 500);
  test::MessageBoxCatcher boxes;
  engine->new_window1Click();
  EXPECT_EQ(engine->imageWindowCount(), 500);
  openNow(file("a.txt", "A"));
  engine->new_window1Click();  // a text too: the image limit is tested whatever the kind
  EXPECT_EQ(engine->textWindowCount(), 0);
  EXPECT_EQ(boxes.texts, QStringList({"Maximum image windows : 500", "Maximum image windows : 500"}));
}

TEST_F(ViewerWindowsTest, FiveHundredTextWindowsAreTheLimitForTexts) {
  openNow(file("a.txt", "A"));
  for (int i = 0; i < 500; ++i) engine->new_window1Click();
  EXPECT_EQ(engine->textWindowCount(), 500);
  test::MessageBoxCatcher boxes;
  engine->new_window1Click();
  EXPECT_EQ(boxes.texts, QStringList({"Maximum text windows : 500"}));
  EXPECT_EQ(engine->windowCount(), 500);
  // Closing one makes room again.
  ui::Picture* last = engine->windowButton(499);
  engine->windowButtonMouseMove(last);
  engine->nzdrojClick(last);
  engine->close_window1Click();
  QTest::mouseClick(control("tlmain"), Qt::LeftButton);
  engine->new_window1Click();
  EXPECT_EQ(engine->textWindowCount(), 500);
  EXPECT_EQ(boxes.texts.size(), 1);
}

}  // namespace
}  // namespace tulm

namespace tulm {
namespace {

using TextToolbarTest = test::ViewerEngineTest;

TEST_F(TextToolbarTest, ShowsItsScrollTabsOnlyWhenTheStripDoesNotFit) {
  openNow(file("a.txt", "A"));
  QWidget* panel = control("text_panel");
  QWidget* strip = control("text_controll");
  QWidget* left = control("text_panel_left");
  QWidget* right = control("text_panel_right");
  QWidget* textBreak = control("text_break");
  ASSERT_EQ(textBreak->parentWidget(), panel);
  EXPECT_EQ(textBreak->x(), panel->width() - 25 - 15);  // right-aligned, one button plus 15 wide
  EXPECT_EQ(textBreak->width(), 40);
  EXPECT_FALSE(left->isVisible());  // 592 - 25 - 13 >= 280
  EXPECT_EQ(strip->x(), 3);
  EXPECT_EQ(strip->width(), 272);

  show->resize(300, show->height());  // the panel becomes 296 wide: 258 < 280
  QApplication::processEvents();
  EXPECT_EQ(panel->width(), 296);
  EXPECT_TRUE(left->isVisible());
  EXPECT_TRUE(right->isVisible());
  EXPECT_EQ(strip->x(), left->width());
  EXPECT_EQ(ui::fontColor(right), 0x808080u);  // the strip does not start left of 3
  EXPECT_EQ(ui::fontColor(left), 0x000000u);   // its right end lies beyond the visible part
  EXPECT_EQ(engine->mainMemo()->width(), 296);
  EXPECT_EQ(engine->mainMemo()->height(), show->height() - 31 - 19);
}

}  // namespace
}  // namespace tulm
