// The zoom box, zoom tool, move tool, colour read-out, resampling and cropping arithmetic.
#include "image/zoom_rules.h"

#include <gtest/gtest.h>

namespace tulm::image {
namespace {

TEST(ZoomTool, TenPercentZoomedInThreeTimesRoundsTheBoxUpAndTheScaleToTenths) {
  QString box = "10%";
  const struct {
    const char* text;
    double scale;
  } expected[] = {{"16%", 0.2}, {"25.6%", 0.3}, {"41.6%", 0.4}};
  for (const auto& e : expected) {
    const auto step = zoomStep(box, kZoomInFactor);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->boxText, e.text);
    EXPECT_DOUBLE_EQ(step->scale, e.scale);
    box = step->boxText;
  }
}

TEST(ZoomTool, StepsBeyondTheLimitsAreRefusedAndUnreadableTextGivesNaturalSize) {
  EXPECT_FALSE(zoomStep("12%", kZoomOutFactor));   // 7.5
  EXPECT_TRUE(zoomStep("13%", kZoomOutFactor));    // 8.125
  EXPECT_FALSE(zoomStep("3751%", kZoomInFactor));  // 6001.6
  EXPECT_TRUE(zoomStep("3750%", kZoomInFactor));   // 6000
  const auto reset = zoomStep("abc", kZoomInFactor);
  ASSERT_TRUE(reset);
  EXPECT_EQ(reset->boxText, "100%");
  EXPECT_DOUBLE_EQ(reset->scale, 1.0);
}

TEST(ZoomBox, ChoosingReadsTheNumberAndOnlyNot100SwitchesToZoomed) {
  const struct {
    const char* typed;
    const char* box;
    double number, scale;
    bool zoomed;
  } cases[] = {
      {"100%", "100%", 100, 1, false},
      {"50%", "50%", 50, 0.5, true},
      {"75", "75%", 75, 0.75, true},
      {"hello", "100%", 100, 1, false},
      {"12.345%", "12.345%", 12.345, 0.12, true},
      {"%", "100%", 100, 1, false},
  };
  for (const auto& c : cases) {
    const ZoomChoice z = chooseZoom(c.typed);
    EXPECT_EQ(z.boxText, c.box) << c.typed;
    EXPECT_DOUBLE_EQ(z.number, c.number) << c.typed;
    EXPECT_DOUBLE_EQ(z.scale, c.scale) << c.typed;
    EXPECT_EQ(z.switchesToZoomed, c.zoomed) << c.typed;
  }
}

TEST(ZoomTool, LargerThanCanvasFollowsTheClickAndNeverShowsAGap) {
  const QSize canvas(400, 300);
  // A picture smaller than the canvas is centred, whatever was clicked.
  EXPECT_EQ(zoomedPlace({100, 100, 200, 100}, {320, 160}, {0, 0}, 1.6, canvas), QRect(40, 70, 320, 160));
  // Clicked at the centre: stays centred.
  EXPECT_EQ(zoomedPlace({0, 0, 500, 400}, {800, 640}, {250, 200}, 1.6, canvas), QRect(-200, -170, 800, 640));
  // Clicked right of centre: moves left by dX x 1.6 (-200 - 50 x 1.6 = -280).
  EXPECT_EQ(zoomedPlace({0, 0, 500, 400}, {800, 640}, {300, 200}, 1.6, canvas).x(), -280);
  // Clicked at the far left: would come right of 0, clamped to 0; far right: clamped to canvas - width.
  EXPECT_EQ(zoomedPlace({0, 0, 500, 400}, {800, 640}, {0, 0}, 1.6, canvas).topLeft(), QPoint(0, 0));
  EXPECT_EQ(zoomedPlace({0, 0, 500, 400}, {800, 640}, {500, 400}, 1.6, canvas).topLeft(), QPoint(-400, -340));
}

TEST(MoveTool, SmallPicturesNeverTouchAnEdgeLargeOnesNeverShowAGap) {
  const QSize canvas(400, 300);
  const struct {
    QRect control;
    QPoint delta, result;
  } cases[] = {
      {{50, 50, 100, 100}, {10, -10}, {60, 40}},           // free inside
      {{50, 50, 100, 100}, {-50, 0}, {50, 50}},            // would touch the left edge: stays
      {{50, 50, 100, 100}, {250, 150}, {50, 50}},          // right edge would reach 400: stays (strict)
      {{50, 50, 100, 100}, {250, 148}, {50, 198}},         // each axis on its own
      {{-100, -50, 800, 600}, {50, 20}, {-50, -30}},       // larger: free inside
      {{-100, -50, 800, 600}, {100, 0}, {-100, -50}},      // left edge would reach 0: stays
      {{-100, -50, 800, 600}, {-300, -250}, {-100, -50}},  // right/bottom edge would reach the canvas edge
      {{-100, -50, 800, 600}, {-299, -249}, {-399, -299}},
  };
  for (const auto& c : cases) EXPECT_EQ(movedPlace(c.control, c.delta, canvas), c.result) << c.control.x();
}

TEST(ColourReadOut, AtFiftyPercentReadsTwiceTheMouseCoordinates) {
  EXPECT_EQ(pictureAt({10, 7}, 200, 100), QPoint(20, 14));
  EXPECT_EQ(pictureAt({3, 3}, 100, 300), QPoint(1, 1));
}

TEST(Resample, PercentagesOfEachSide) {
  EXPECT_EQ(resampledSize({100, 100}, 200, 50), QSize(200, 50));
  EXPECT_EQ(resampledSize({33, 10}, 50, 33), QSize(16, 3));
}

TEST(Crop, KeepsWhatTheCanvasShows) {
  // 1000 x 800 at 200 % on a 400 x 300 canvas, scrolled by 100, 50 on screen: 200 x 150 picture pixels stay.
  EXPECT_EQ(cropRect(200, {-100, -50}, {400, 300}, {1000, 800}), QRect(50, 25, 200, 150));
  // Smaller than the canvas: all of it stays.
  EXPECT_EQ(cropRect(50, {100, 50}, {400, 300}, {200, 100}), QRect(0, 0, 200, 100));
}

}  // namespace
}  // namespace tulm::image
