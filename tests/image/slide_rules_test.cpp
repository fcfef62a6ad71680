// The strip's sizes and limits, its steps, the steps through a folder and the slideshow interval.
#include "image/slide_rules.h"

#include <gtest/gtest.h>

namespace tulm::image {
namespace {

TEST(SlideRules, TileSizeOffsetStopsAtItsLimits) {
  int offset = 0;
  for (int i = 0; i < 25; ++i) offset = smallerTiles(offset, false);
  EXPECT_EQ(offset, 120);  // "-" is refused once the offset is past 115
  offset = 0;
  for (int i = 0; i < 10; ++i) offset = largerTiles(offset, true);
  EXPECT_EQ(offset, -125);  // right-button "+": -100 still steps, -125 no more
  offset = 0;
  for (int i = 0; i < 30; ++i) offset = largerTiles(offset, false);
  EXPECT_EQ(offset, -120);
  for (int i = 0; i < 20; ++i) offset = smallerTiles(offset, true);
  EXPECT_EQ(offset, 105);
}

TEST(SlideRules, TileWidthAndHeight) {
  const struct {
    int show, offset, width, height;
  } cases[] = {
      {596, 0, 190, 164},      // (597 / 3) - 9; (190 / 4) * 3.5 = 47 * 3.5
      {596, 125, 20, 17},      // never below 20
      {2000, -125, 300, 262},  // never above 300
      {101, 0, 25, 21},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tileWidth(c.show, c.offset), c.width) << c.show << " " << c.offset;
    EXPECT_EQ(tileHeight(c.width), c.height) << c.width;
  }
}

TEST(SlideRules, ScrollingStopsWithTheLastEntryOnTop) {
  int scroll = 0, steps = 0;
  while (canScrollDown(scroll, 30)) --scroll, ++steps;
  EXPECT_EQ(scroll, -29);  // entry 29 is the top row
  EXPECT_EQ(steps, 29);
  EXPECT_FALSE(canScrollUp(0));
  EXPECT_TRUE(canScrollUp(-1));
  // Pages of 4 rows through 10 entries: down 0, -4, -8, then the last on top; up back to 0.
  EXPECT_EQ(pageDown(0, 10, 4), -4);
  EXPECT_EQ(pageDown(-4, 10, 4), -8);
  EXPECT_EQ(pageDown(-8, 10, 4), -9);
  EXPECT_EQ(pageUp(-9, 4), -5);
  EXPECT_EQ(pageUp(-3, 4), 0);
  EXPECT_EQ(pageRows(416, 190), 2);  // 416 / 164.5
  EXPECT_EQ(pageRows(10, 190), 1);
}

TEST(SlideRules, StepsThroughTheStripWrapAround) {
  const struct {
    int code, current, count, entry, scroll;
  } cases[] = {
      {1, 3, 5, 0, 0},  {2, 0, 5, 4, -4}, {3, 1, 5, 2, -2}, {3, 4, 5, 0, 0},
      {4, 2, 5, 1, -1}, {4, 0, 5, 4, -4}, {3, 0, 1, 0, 0},  {4, 0, 1, 0, 0},
  };
  for (const auto& c : cases) {
    const StripStep s = stepStrip(c.code, c.current, c.count);
    EXPECT_EQ(s.entry, c.entry) << c.code << " from " << c.current;
    EXPECT_EQ(s.scroll, c.scroll) << c.code << " from " << c.current;
  }
}

TEST(SlideRules, StepsThroughTheFolderPassOverOtherFilesAndWrap) {
  const auto isImage = [](const QString& n) { return n.endsWith(".png"); };
  const QStringList folder{"a.png", "notes.txt", "b.png", "c.png", "z.txt"};
  const struct {
    const char* shown;
    bool forward;
    const char* next;
  } cases[] = {
      {"a.png", true, "b.png"},  {"c.png", true, "a.png"},    {"b.png", false, "a.png"},
      {"a.png", false, "c.png"}, {"gone.png", true, "a.png"}, {"gone.png", false, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(stepFolder(folder, isImage, c.shown, c.forward), c.next) << c.shown << (c.forward ? " +" : " -");
  // A folder with one image: forward shows it again, backward does nothing.
  const QStringList one{"read.me", "only.png"};
  EXPECT_EQ(stepFolder(one, isImage, "only.png", true), "only.png");
  EXPECT_EQ(stepFolder(one, isImage, "only.png", false), "");
}

TEST(SlideRules, IntervalStaysWithinOneAndAHundredSeconds) {
  EXPECT_EQ(stepInterval("5", 1), 6);
  EXPECT_EQ(stepInterval("1", -1), 1);
  EXPECT_EQ(stepInterval("100", 1), 100);
  EXPECT_EQ(stepInterval("abc", 1), 1);
  EXPECT_EQ(stepInterval("", -1), 1);
}

}  // namespace
}  // namespace tulm::image
