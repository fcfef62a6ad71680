#include <gtest/gtest.h>

#include "core/settings_records.h"
#include "viewers/button_caption.h"
#include "viewers/image_placement.h"
#include "viewers/text_file_codec.h"
#include "viewers/window_bar_logic.h"

namespace tulm {
namespace {

TEST(ImagePlacement, ModesSizeAndCentreThePicture) {
  const struct {
    int mode;
    QSize canvas, picture;
    double lastZoom;
    QRect rect;
    const char* zoom;
  } cases[] = {
      {Maximized, {400, 400}, {200, 100}, 200, {0, 100, 400, 200}, "200%"},  // width decides
      {Maximized, {400, 300}, {800, 400}, 200, {0, 50, 400, 200}, "50%"},
      {Maximized, {300, 400}, {100, 300}, 200, {83, 0, 133, 400}, "133.333333333333%"},
      {Original, {400, 300}, {800, 600}, 200, {-200, -150, 800, 600}, "100%"},
      {Zoomed, {400, 400}, {100, 50}, 200, {100, 150, 200, 100}, "200%"},
      {Zoomed, {400, 400}, {100, 50}, 41.6, {179, 189, 42, 21}, "41.6%"},  // scale rounded to 0.42
  };
  for (const auto& c : cases) {
    const ImagePlacement p = placeImage(c.mode, c.canvas, c.picture, c.lastZoom);
    EXPECT_EQ(p.rect, c.rect) << c.mode << " " << c.zoom;
    EXPECT_EQ(p.zoomText, c.zoom);
  }
}

TEST(WindowBar, OverflowHidesButtonsBeyondTheArrowsAndStepsThroughThem) {
  // Main button 92, buttons 92, bar 500: buttons at 92, 184, 276, 368, 460; the arrows take the last 92.
  std::vector<BarButton> bar(5);
  ArrowLook prev, next;
  WindowBarLogic::relayout(bar, 92, 92, 500, prev, next);
  EXPECT_EQ(bar[0].left, 92);
  EXPECT_EQ(bar[4].left, 460);
  EXPECT_TRUE(bar[2].visible);   // 276 <= 500 - 92 - 92
  EXPECT_FALSE(bar[3].visible);  // 368 lies beyond 316
  EXPECT_FALSE(bar[4].visible);
  EXPECT_EQ(prev, ArrowLook::Disabled);
  EXPECT_EQ(next, ArrowLook::Active);

  WindowBarLogic::stepNext(bar, 92, prev, next);
  EXPECT_FALSE(bar[0].visible);
  EXPECT_TRUE(bar[3].visible);
  EXPECT_EQ(bar[3].left, 276);
  EXPECT_EQ(prev, ArrowLook::Active);
  EXPECT_EQ(next, ArrowLook::Active);  // one more is hidden
  WindowBarLogic::stepNext(bar, 92, prev, next);
  EXPECT_TRUE(bar[4].visible);
  EXPECT_EQ(next, ArrowLook::Disabled);
  WindowBarLogic::stepNext(bar, 92, prev, next);  // nothing left: no change
  EXPECT_EQ(bar[4].left, 276);

  WindowBarLogic::stepPrevious(bar, 92, prev, next);
  WindowBarLogic::stepPrevious(bar, 92, prev, next);
  EXPECT_TRUE(bar[0].visible);
  EXPECT_EQ(bar[0].left, 92);
  EXPECT_FALSE(bar[3].visible);
  EXPECT_EQ(prev, ArrowLook::Disabled);
  EXPECT_EQ(next, ArrowLook::Active);
}

TEST(WindowBar, TwoButtonsOrABarTooNarrowNeverHide) {
  ArrowLook prev, next;
  std::vector<BarButton> two(2);
  WindowBarLogic::relayout(two, 92, 92, 150, prev, next);
  EXPECT_TRUE(two[0].visible && two[1].visible);
  EXPECT_EQ(next, ArrowLook::Hidden);
  std::vector<BarButton> three(3);
  WindowBarLogic::relayout(three, 92, 92, 200, prev, next);  // 92 + 2 * 92 > 200
  EXPECT_TRUE(three[2].visible);
  EXPECT_EQ(prev, ArrowLook::Hidden);
}

TEST(PinLimits, AllWindowsThenTextThenImageWhateverTheKind) {
  EXPECT_EQ(pinLimitMessage(999, 499, 499), "");
  EXPECT_EQ(pinLimitMessage(1000, 0, 0), "Maximum windows : 1000");
  EXPECT_EQ(pinLimitMessage(1000, 500, 500), "Maximum windows : 1000");
  EXPECT_EQ(pinLimitMessage(500, 500, 0), "Maximum text windows : 500");
  EXPECT_EQ(pinLimitMessage(999, 500, 499), "Maximum text windows : 500");
  EXPECT_EQ(pinLimitMessage(500, 0, 500), "Maximum image windows : 500");
}

TEST(ComponentKind, FromTheMainFlagsOrTheSelectedButton) {
  EXPECT_EQ(componentKind(true, true, true, true, -1), 1);
  EXPECT_EQ(componentKind(true, false, true, true, -1), 2);
  EXPECT_EQ(componentKind(true, false, false, true, -1), 3);
  EXPECT_EQ(componentKind(true, false, false, false, 2), 0);
  const int expected[] = {1, 1, 1, 2, 2, 2, 3, 3, 3, 0};
  for (int state = 0; state <= 9; ++state) EXPECT_EQ(componentKind(false, true, true, true, state), expected[state]);
  EXPECT_EQ(componentKind(false, true, true, true, 999), 0);
}

TEST(ButtonCaption, EverySettingOfTheTab) {
  const struct {
    TabCaptionSettings s;
    const char* text;
  } cases[] = {
      {{true, true, "text", false, true, false, false}, "text 3"},
      {{true, true, "text", false, true, true, false}, "text 3/7"},
      {{true, false, "x", true, false, false, false}, "Jpeg"},
      {{true, false, "x", false, false, false, false}, "my.photo"},
      {{true, false, "x", false, false, true, false}, "my.photo7"},
      {{false, true, "text", false, true, true, false}, " 3/7"},
      {{false, false, "", false, false, true, false}, "7"},
      {{false, false, "", false, false, false, false}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(buttonCaptionText(c.s, "/a/my.photo.Jpeg", 3, 7), c.text);
  EXPECT_EQ(buttonCaptionText({true, false, "", true, false, false, false}, "/a/README", 1, 1), "");
}

TEST(ButtonCaption, SettingsComeFromTheRecordOfTheKind) {
  SetupRecord r = defaultSetupRecord();
  r.image_tab_show_caption = 1;
  r.image_tab_show_strings = 0;
  r.image_tab_show_ext = 1;
  r.text_tab_autosize = 1;
  EXPECT_TRUE(tabCaptionSettings(r, true).showExt);
  EXPECT_FALSE(tabCaptionSettings(r, false).showExt);
  EXPECT_TRUE(tabCaptionSettings(r, false).autosize);
  EXPECT_EQ(tabCaptionSettings(r, false).fixedCaption, "text");
}

TEST(ButtonCaption, AutosizeShrinksDropsBoldAndSwitchesFont) {
  // A measure of one pixel per point and character, doubled for bold; the room is 92 - 25 = 67.
  auto width = [](const QFont& f, const QString& t) { return f.pointSize() * int(t.size()) * (f.bold() ? 2 : 1); };
  QFont start("Courier New", 10);
  start.setBold(true);
  const QFont fitted = fitCaptionFont(start, "abcdefg", 92, true, width);
  EXPECT_EQ(fitted.pointSize(), 4);  // at 5 still bold (70), then bold goes and the size drops to 4 (28)
  EXPECT_FALSE(fitted.bold());
  EXPECT_EQ(fitted.family(), "Small Fonts");
  const QFont wide = fitCaptionFont(start, "abcd", 92, true, width);  // 80, 72, then 64 fits at 8
  EXPECT_EQ(wide.pointSize(), 8);
  EXPECT_TRUE(wide.bold());
  EXPECT_EQ(wide.family(), "Courier New");
  EXPECT_EQ(fitCaptionFont(start, "abcdefg", 92, false, width).pointSize(), 10);
}

TEST(TextFileCodec, KeepsEncodingLineEndsAndMarkForTheWayBack) {
  const QByteArray cases[] = {
      "caf\xe9\r\nna\xefve\r\n",  // Latin-1 with CR LF
      "caf\xc3\xa9\nline\n",      // UTF-8 with LF
      "\xEF\xBB\xBFmark\r\nend",  // UTF-8 with a byte order mark, no final line end
      "old\rmac\r",               // CR only
      "",
  };
  for (const QByteArray& bytes : cases) {
    const TextFileContent c = decodeText(bytes);
    EXPECT_EQ(encodeText(c), bytes) << bytes.toStdString();
    EXPECT_FALSE(c.text.contains('\r'));
  }
  const TextFileContent latin = decodeText(cases[0]);
  EXPECT_EQ(latin.encoding, "ISO-8859-1");
  EXPECT_EQ(latin.lineEnd, "\r\n");
  EXPECT_EQ(latin.text, QString::fromUtf8("café\nnaïve\n"));
  EXPECT_EQ(decodeText(cases[1]).encoding, "UTF-8");
}

}  // namespace
}  // namespace tulm
