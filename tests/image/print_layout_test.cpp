// The Print Image window's arithmetic without a window: the paper list and its sizes, the printed size and
// position of the picture, and the box corrections.
#include "image/print_layout.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace tulm::image {
namespace {

TEST(PaperTypes, AreListedInTheBoxOrderWithTheirRealSizes) {
  const QString expected =
      "pLetter pLetterSmall pTabloid pLedger pLegal pStatement pExecutive pA3 pA4 pA4Small pA5 pB4 pB5 pFolio pQuatro "
      "p10x14 p11x17 pNote pEnv9 pEnv10 pEnv11 pEnv12 pEnv14 pCSheet pDSheet pESheet pEnvDL pEnvC5 pEnvC3 pEnvC4 "
      "pEnvC6 pEnvC65 pEnvB4 pEnvB5 pEnvB6 pEnvItaly pEnvMonarch pEnvPersonal pFanfoldUSStd pFanfoldGermanStd "
      "pFanfoldGermanLegal pB4ISO pJapanesePostcard p9x11 p10x11 p15x11 pEnvInvite pLetterExtra pLegalExtra "
      "TabloidExtra pA4Extra pLetterTransverse pA4Transverse pLetterExtraTransverse pAPlus pBPlus pLetterPlus pA4Plus "
      "pA5Transverse pB5Transverse pA3Extra pA5Extra pB5Extra pA2 pA3Transverse pA3ExtraTransverse pCustom";
  QStringList names;
  for (const PaperType& t : paperTypes()) names << t.name;
  EXPECT_EQ(names.join(' '), expected);
  EXPECT_STREQ(paperTypes()[kPaperA4].name, "pA4");

  // Every named paper is a real page.
  for (int i = 0; i < kPaperCustom; ++i) EXPECT_TRUE(QPageSize(paperTypes()[i].size).isValid()) << paperTypes()[i].name;

  struct Case {
    int type;
    QSizeF size;
    QPageSize::Unit unit;
  };
  for (const Case& c : {Case{8, {210, 297}, QPageSize::Millimeter}, Case{0, {8.5, 11}, QPageSize::Inch},
                        Case{3, {17, 11}, QPageSize::Inch}, Case{13, {210, 330}, QPageSize::Millimeter},
                        Case{26, {110, 220}, QPageSize::Millimeter}, Case{42, {100, 148}, QPageSize::Millimeter},
                        Case{63, {420, 594}, QPageSize::Millimeter}}) {
    const QPageSize page(paperTypes()[c.type].size);
    EXPECT_NEAR(page.size(c.unit).width(), c.size.width(), 0.5) << paperTypes()[c.type].name;
    EXPECT_NEAR(page.size(c.unit).height(), c.size.height(), 0.5) << paperTypes()[c.type].name;
  }
}

TEST(PaperTypes, GivePagePixelsTurnedForLandscapeAndCustomKeepsTheCurrentPage) {
  EXPECT_EQ(paperPixels(kPaperA4, false, {}), QSize(793, 1123));
  EXPECT_EQ(paperPixels(kPaperA4, true, {}), QSize(1123, 793));
  EXPECT_EQ(paperPixels(0, false, {}), QSize(816, 1056));  // 8.5 x 11 in at 96 to the inch
  EXPECT_EQ(paperPixels(kPaperCustom, false, {500, 300}), QSize(300, 500));
  EXPECT_EQ(paperPixels(kPaperCustom, true, {300, 500}), QSize(500, 300));

  const QPageLayout a4 = pageLayoutOf(kPaperA4, true, {});
  EXPECT_EQ(a4.pageSize().id(), QPageSize::A4);
  EXPECT_EQ(a4.orientation(), QPageLayout::Landscape);
  EXPECT_EQ(a4.margins(), QMarginsF());
  const QPageLayout custom = pageLayoutOf(kPaperCustom, false, {480, 960});
  EXPECT_NEAR(custom.fullRect(QPageLayout::Inch).width(), 5, 0.01);
  EXPECT_NEAR(custom.fullRect(QPageLayout::Inch).height(), 10, 0.01);
}

TEST(PrintPlace, SizesAndPlacesThePictureOnThePaper) {
  const QSize a4(793, 1123);
  struct Case {
    const char* what;
    QSize picture;
    PrintSize size;
    int percent;
    bool offsets;
    Alignment align;
    int left, top;
    QRect expected;
  };
  const Case cases[] = {
      {"original centred",
       {100, 50},
       PrintSize::Original,
       25,
       false,
       Alignment::CenterCenter,
       0,
       0,
       {346, 536, 100, 50}},
      // A wide picture on upright paper has less room across: it fills the width and keeps its proportions.
      {"fullsize wide", {400, 200}, PrintSize::Fullsize, 25, false, Alignment::CenterCenter, 0, 0, {0, 363, 793, 396}},
      {"fullsize tall", {300, 1000}, PrintSize::Fullsize, 25, false, Alignment::LeftTop, 0, 0, {0, 0, 336, 1123}},
      // A tall picture at 50 % is half the paper's height.
      {"custom 50 tall",
       {300, 1000},
       PrintSize::CustomPercent,
       50,
       false,
       Alignment::CenterCenter,
       0,
       0,
       {312, 281, 168, 561}},
      {"custom 50 wide", {400, 200}, PrintSize::CustomPercent, 50, false, Alignment::LeftTop, 0, 0, {0, 0, 396, 198}},
      {"offsets 10 10", {100, 50}, PrintSize::Original, 25, true, Alignment::RightBottom, 10, 10, {79, 112, 100, 50}},
      {"offsets 100 1", {100, 50}, PrintSize::Original, 25, true, Alignment::CenterCenter, 100, 1, {793, 11, 100, 50}},
      {"left bottom", {100, 50}, PrintSize::Original, 25, false, Alignment::LeftBottom, 0, 0, {0, 1073, 100, 50}},
      {"center top", {100, 50}, PrintSize::Original, 25, false, Alignment::CenterTop, 0, 0, {346, 0, 100, 50}},
      {"right center", {100, 50}, PrintSize::Original, 25, false, Alignment::RightCenter, 0, 0, {693, 536, 100, 50}},
      // Larger than the paper: past the top-left edge, where the sheet cuts it.
      {"right bottom larger",
       {1000, 1500},
       PrintSize::Original,
       25,
       false,
       Alignment::RightBottom,
       0,
       0,
       {-207, -377, 1000, 1500}},
      // Halves of a negative room are cut toward zero.
      {"centred larger",
       {1000, 1500},
       PrintSize::Original,
       25,
       false,
       Alignment::CenterCenter,
       0,
       0,
       {-103, -188, 1000, 1500}},
  };
  for (const Case& c : cases) {
    PrintLayout l;
    l.paper = a4;
    l.picture = c.picture;
    l.size = c.size;
    l.percent = c.percent;
    l.offsetPosition = c.offsets;
    l.align = c.align;
    l.left = c.left;
    l.top = c.top;
    EXPECT_EQ(printPlace(l), c.expected) << c.what;
  }
  PrintLayout empty;
  empty.paper = a4;
  EXPECT_TRUE(printPlace(empty).isNull());  // no picture, nothing to place
}

TEST(PrintBoxes, AcceptOnlyTheNumbersTheirRulesAllow) {
  for (const auto& [text, value] :
       std::initializer_list<std::pair<const char*, std::optional<int>>>{{"50", 50},
                                                                         {"300", 300},
                                                                         {"1", 1},
                                                                         {"0", std::nullopt},
                                                                         {"-5", std::nullopt},
                                                                         {"abc", std::nullopt},
                                                                         {"", std::nullopt},
                                                                         {"12.5", std::nullopt}})
    EXPECT_EQ(percentOf(text), value) << text;
  for (const auto& [text, accepted] : std::initializer_list<std::pair<const char*, bool>>{
           {"1", true}, {"100", true}, {"0", false}, {"150", false}, {"101", false}, {"x", false}, {"", false}})
    EXPECT_EQ(offsetAccepted(text), accepted) << text;
}

}  // namespace
}  // namespace tulm::image
