// The player toolbar on a panel of its own: a picture at every button in the size a skin replaces, the scroll
// tabs only while the strip does not fit and their 30-pixel steps, the hover looks; and the player menu's looks.
#include "media/player_toolbar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include "core/settings_records.h"
#include "media/player_menu_painter.h"
#include "ui/color.h"
#include "ui/controls.h"
#include "ui/picture.h"

namespace tulm {
namespace {

using media::PlayerButton;
using media::PlayerToolbar;

class PlayerToolbarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setup = defaultSetupRecord();
    panel.setObjectName("musik_panel");
    panel.resize(500, 58);
    ui::setColor(&panel, setup.view_color);
    toolbar = new PlayerToolbar(setup, &panel);
    // Away from the pointer, so that only the moves the tests send reach the buttons.
    QCursor::setPos(0, 0);
    panel.move(300, 300);
    panel.show();
  }
  // An image without a single drawn pixel is a picture nobody made.
  static bool drawn(const QPixmap& p) {
    const QImage image = p.toImage();
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (qAlpha(image.pixel(x, y)) > 0) return true;
    return false;
  }
  void hover(QWidget* w) {
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
  }
  static bool hovered(QWidget* b, std::uint32_t colour) { return b->autoFillBackground() && ui::color(b) == colour; }

  SetupRecord setup;
  QWidget panel;
  PlayerToolbar* toolbar = nullptr;  // owned by the panel
};

TEST_F(PlayerToolbarTest, EveryButtonShowsOnePictureOfItsStateInTheSizeOfTheSkinsBitmap) {
  const struct {
    PlayerButton* button;
    std::vector<const char*> pictures;  // in the order of the states
    std::vector<const char*> captions;
    QSize size;
  } cases[] = {
      {toolbar->mode, {"tbi19", "tbi20"}, {"Track Position", "Sound Volume"}, {33, 27}},
      {toolbar->play, {"tbi21", "tbi32"}, {"Play", "Pause"}, {27, 27}},
      {toolbar->begin, {"tbi22"}, {"Begin .. Previous"}, {27, 27}},
      {toolbar->back, {"tbi23"}, {"Back"}, {27, 27}},
      {toolbar->stop, {"tbi24"}, {"Stop"}, {27, 27}},
      {toolbar->forward, {"tbi25"}, {"Forward"}, {27, 27}},
      {toolbar->end, {"tbi26"}, {"End"}, {27, 27}},
      {toolbar->rule, {"tbi27", "tbi28", "tbi29"}, {"Autoplay", "Autoformat", "No play next media"}, {25, 25}},
      {toolbar->repeat, {"tbi31", "tbi30"}, {"Repead off", "Repead on"}, {25, 25}},
      {toolbar->lock, {"musik_lock1", "musik_lock2"}, {"Lock Player", "Unlock Player"}, {25, 25}},
  };
  std::vector<QImage> seen;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button->objectName().toStdString());
    EXPECT_TRUE(c.button->isVisible());
    for (std::size_t state = 0; state < c.pictures.size(); ++state) {
      c.button->setText(c.captions[state]);
      EXPECT_EQ(c.button->text(), c.captions[state]);
      auto* picture = panel.findChild<ui::Picture*>(c.pictures[state]);
      ASSERT_TRUE(picture) << c.pictures[state];
      EXPECT_EQ(picture->parentWidget(), c.button);
      EXPECT_EQ(picture->pixmap().size(), c.size);
      EXPECT_EQ(picture->toolTip(), c.captions[state]);
      EXPECT_TRUE(drawn(picture->pixmap()));
      for (std::size_t other = 0; other < c.pictures.size(); ++other)
        EXPECT_EQ(panel.findChild<ui::Picture*>(c.pictures[other])->isVisible(), other == state);
      // Each state has a drawing of its own.
      for (const QImage& earlier : seen) EXPECT_NE(picture->pixmap().toImage(), earlier);
      seen.push_back(picture->pixmap().toImage());
    }
    // Side by side, nothing overlaps within the strip.
    EXPECT_GE(c.button->width(), c.size.width());
  }
  QWidget* strip = toolbar->strip;
  for (QWidget* a : strip->findChildren<PlayerButton*>())
    for (QWidget* b : strip->findChildren<PlayerButton*>())
      if (a != b) {
        EXPECT_FALSE(a->geometry().intersects(b->geometry())) << a->objectName().toStdString();
      }
  EXPECT_LE(toolbar->repeat->geometry().right(), PlayerToolbar::kStripWidth);
}

TEST_F(PlayerToolbarTest, TheTabsShowOnlyWhileTheStripDoesNotFitAndScrollItThirtyPixelsAStep) {
  QWidget* strip = toolbar->strip;
  QLabel* left = toolbar->leftTab;
  QLabel* right = toolbar->rightTab;
  EXPECT_EQ(left->objectName(), "musik_panel_left");
  EXPECT_EQ(right->objectName(), "musik_panel_right");
  EXPECT_FALSE(left->isVisible());
  EXPECT_FALSE(right->isVisible());
  EXPECT_EQ(strip->geometry(), QRect(3, PlayerToolbar::kStripTop, 300, strip->height()));
  // The lock keeps the right edge; the bar is as wide as the panel less the bar-mode button and 10.
  EXPECT_EQ(toolbar->lockPanel->geometry().right(), 499);
  const int modeRight = toolbar->menuArrow->geometry().right() + 1;
  EXPECT_EQ(toolbar->bar->width(), 500 - modeRight - 10);
  EXPECT_GT(toolbar->bar->x(), modeRight - 1);

  panel.resize(343, 58);  // 343 - 25 - 13 = 305 fits
  EXPECT_FALSE(left->isVisible());
  panel.resize(342, 58);
  EXPECT_TRUE(left->isVisible());
  panel.resize(240, 58);
  ASSERT_TRUE(left->isVisible());
  ASSERT_TRUE(right->isVisible());
  EXPECT_EQ(strip->x(), PlayerToolbar::kTabWidth);
  EXPECT_EQ(strip->width(), 300);
  EXPECT_EQ(right->x(), 240 - 25 - 13 - PlayerToolbar::kTabWidth);
  EXPECT_EQ(toolbar->lockPanel->geometry().right(), 239);
  auto black = [](QLabel* tab) { return ui::fontColor(tab) == 0x000000u; };
  EXPECT_TRUE(black(left));    // the strip's end is hidden under the lock
  EXPECT_FALSE(black(right));  // its start is in view

  // "<" until the strip's end lies left of the lock panel (240 - 40), then it stays.
  std::vector<int> xs;
  for (int i = 0; i < 5; ++i) {
    QTest::mousePress(left, Qt::LeftButton);
    xs.push_back(strip->x());
  }
  EXPECT_EQ(xs, (std::vector<int>{-20, -50, -80, -110, -110}));
  EXPECT_FALSE(black(left));
  EXPECT_TRUE(black(right));
  xs.clear();
  for (int i = 0; i < 5; ++i) {
    QTest::mousePress(right, Qt::LeftButton);
    xs.push_back(strip->x());
  }
  EXPECT_EQ(xs, (std::vector<int>{-80, -50, -20, 10, 10}));
  EXPECT_TRUE(black(left));
  EXPECT_FALSE(black(right));

  panel.resize(500, 58);
  EXPECT_FALSE(left->isVisible());
  EXPECT_EQ(strip->x(), 3);
}

TEST_F(PlayerToolbarTest, AButtonUnderTheMouseTakesTheHoverColourUntilTheTimerOrTheNextButton) {
  setup.button_hover_color = 0x0000FFFF;
  setup.image_button_hover_color = 0x00FF00FF;
  hover(toolbar->play);
  EXPECT_TRUE(hovered(toolbar->play, 0x0000FFFF));
  hover(toolbar->stop);
  EXPECT_FALSE(toolbar->play->autoFillBackground());
  EXPECT_TRUE(hovered(toolbar->stop, 0x0000FFFF));
  // Over the image viewer's colours the image hover colour.
  ui::setColor(&panel, setup.image_view_color);
  hover(toolbar->lock);
  EXPECT_TRUE(hovered(toolbar->lock, 0x00FF00FF));
  auto* timer = toolbar->findChild<QTimer*>("t_unselected1");
  ASSERT_TRUE(timer);
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(timer->interval(), 750);
  QElapsedTimer clock;
  clock.start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !toolbar->lock->autoFillBackground(); }, 3000));
  EXPECT_GE(clock.elapsed(), 600);
  EXPECT_FALSE(toolbar->stop->autoFillBackground());
}

TEST(PlayerMenuPainter, BelowTheFirstLevelItemsAreFramedInTheViewersColoursWithAnArialCaption) {
  const std::uint32_t c = 0x000000AA, v = 0x0000AA00, h = 0x00AA0000;
  bool viewingMain = true;
  QMenu top;
  QMenu* sub = top.addMenu("Set Volume");
  media::PlayerMenuPainter painter(
      [] { return 12; },
      ui::ViewerMenuColors{[=] { return c; }, [=] { return v; }, [=] { return h; }, [&] { return viewingMain; }}, &top);
  const QColor C = ui::toQColor(c), V = ui::toQColor(v), H = ui::toQColor(h);
  const struct {
    bool main, selected;
    QColor brush, pen, text;
  } cases[] = {
      {true, false, V, H, C},
      {true, true, H, V, C},
      {false, false, V, C, C},
      {false, true, C, V, V},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << "main " << k.main << " selected " << k.selected);
    viewingMain = k.main;
    ui::MenuItem item;
    item.caption = "Mute";
    item.selected = k.selected;
    item.menu = sub;
    const ui::MenuItemLook look = painter.look(item);
    EXPECT_EQ(look.brush, k.brush);
    EXPECT_EQ(look.pen, k.pen);
    EXPECT_EQ(look.text, k.text);
    EXPECT_EQ(look.fontFamily, "Arial");
    EXPECT_EQ(look.captionAt, QPoint(6, 12 - 5));
    // The first level is drawn as the other viewer menus.
    item.menu = &top;
    item.tag = 1;
    const ui::MenuItemLook first = painter.look(item);
    const ui::MenuItemLook viewer =
        ui::ViewerMenuPainter([] { return 12; }, ui::ViewerMenuColors{[=] { return c; }, [=] { return v; },
                                                                      [=] { return h; }, [&] { return viewingMain; }})
            .look(item);
    EXPECT_EQ(first.brush, viewer.brush);
    EXPECT_EQ(first.pen, viewer.pen);
    EXPECT_EQ(first.fontFamily, viewer.fontFamily);
    EXPECT_EQ(first.captionAt, viewer.captionAt);
  }
}

}  // namespace
}  // namespace tulm
