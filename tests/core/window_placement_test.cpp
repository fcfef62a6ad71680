#include "core/window_placement.h"

#include <gtest/gtest.h>

#include <climits>

namespace tulm {
namespace {

TEST(WindowPlacement, StoredPlacementIsKeptOnTheScreenThatHoldsIt) {
  const QRect design(100, 90, 1000, 640);
  const QList<QRect> two = {QRect(0, 0, 1920, 1050), QRect(1920, 0, 1280, 1024)};
  struct Case {
    QRect stored;
    QList<QRect> screens;
    QRect expected;
  };
  const Case cases[] = {
      {QRect(10, 120, 700, 500), two, QRect(10, 120, 700, 500)},      // on the screen: kept
      {QRect(2000, 100, 800, 600), two, QRect(2000, 100, 800, 600)},  // on the second screen: kept
      {QRect(0, 0, 100000, 100000), two, QRect(0, 0, 1920, 1050)},    // never larger than its screen
      {QRect(1900, 50, 1000, 600), two, QRect(1920, 50, 1000, 600)},  // mostly on the second: moved onto it
      {QRect(-300, -20, 700, 500), two, QRect(0, 0, 700, 500)},       // partly off: moved inside
      {QRect(5000, 5000, 700, 500), two, design},                     // on no screen: the design placement
      {QRect(100, 100, -50, 400), two, design},                       // a negative size is no placement
      {QRect(100, 100, 0, 400), two, QRect(100, 100, 0, 400)},        // zero: left for the layout pass to reset
      {QRect(5000, 5000, 700, 500), {QRect(0, 0, 800, 600)}, QRect(0, 0, 800, 600)},  // design fitted as well
      {QRect(10, 10, 700, 500), {}, QRect(10, 10, 700, 500)},                         // no screen known: as stored
  };
  for (const Case& c : cases) {
    PanelsRecord r = defaultPanelsRecord(c.stored.x(), c.stored.y(), c.stored.width(), c.stored.height());
    const PanelsRecord out = fitPanelsToScreens(r, c.screens, design);
    EXPECT_EQ(QRect(out.window_left, out.window_top, out.window_width, out.window_height), c.expected)
        << c.stored.x() << "," << c.stored.y() << " " << c.stored.width() << "x" << c.stored.height();
  }
}

TEST(WindowPlacement, ExtremeNumbersNeitherOverflowNorLeaveTheScreen) {
  const QRect screen(0, 0, 1920, 1050);
  const QRect design(100, 90, 1000, 640);
  for (int left : {INT_MIN, -1, 0, INT_MAX})
    for (int size : {1, INT_MAX}) {
      PanelsRecord r = defaultPanelsRecord(left, left, size, size);
      r.view_share = left;
      r.left_panel_share = left == INT_MIN ? INT_MAX : -left;
      const PanelsRecord out = fitPanelsToScreens(r, {screen}, design);
      EXPECT_TRUE(screen.contains(QRect(out.window_left, out.window_top, out.window_width, out.window_height)))
          << left << " " << size;
      EXPECT_GE(out.view_share, 0);
      EXPECT_LE(out.view_share, 100);
      EXPECT_GE(out.left_panel_share, 0);
      EXPECT_LE(out.left_panel_share, 100);
    }
}

}  // namespace
}  // namespace tulm
