#include "ui/menu_metrics.h"

#include <gtest/gtest.h>

namespace tulm::ui {
namespace {

TEST(MenuMetrics, ItemSizesScaleWithTheFontSizeAndTruncate) {
  struct Case {
    MenuItemKind kind;
    int captionLength;
    QSize s8, s10, s12, s7;
  };
  const Case cases[] = {
      {MenuItemKind::MainMenu, 0, {150, 25}, {187, 30}, {225, 35}, {131, 22}},
      {MenuItemKind::MainMenuNarrow, 0, {112, 25}, {132, 30}, {152, 35}, {102, 22}},
      {MenuItemKind::Tray, 0, {80, 20}, {100, 25}, {120, 30}, {70, 17}},
      {MenuItemKind::ListEntry, 7, {44, 20}, {56, 25}, {67, 30}, {39, 17}},
      {MenuItemKind::EditContext, 0, {75, 21}, {112, 26}, {150, 31}, {56, 18}},
      {MenuItemKind::ViewerFirstLevel, 0, {112, 20}, {132, 25}, {152, 30}, {102, 17}},
      {MenuItemKind::ImageSubMenu, 0, {80, 20}, {100, 25}, {120, 30}, {70, 17}},
      {MenuItemKind::PreviewLarge, 10, {60, 25}, {75, 30}, {90, 35}, {52, 22}},
      {MenuItemKind::PreviewLarge, 13, {84, 25}, {105, 30}, {126, 35}, {73, 22}},
      {MenuItemKind::PreviewPercent, 0, {28, 20}, {35, 25}, {42, 30}, {24, 17}},
      {MenuItemKind::PlayerChoice, 0, {50, 20}, {62, 25}, {75, 30}, {43, 17}},
      {MenuItemKind::Separator, 0, {5, 3}, {5, 3}, {5, 3}, {5, 3}},
  };
  for (const Case& c : cases) {
    const int k = int(c.kind);
    EXPECT_EQ(menuItemSize(c.kind, 8, c.captionLength), c.s8) << "kind " << k << " s 8";
    EXPECT_EQ(menuItemSize(c.kind, 10, c.captionLength), c.s10) << "kind " << k << " s 10";
    EXPECT_EQ(menuItemSize(c.kind, 12, c.captionLength), c.s12) << "kind " << k << " s 12";
    EXPECT_EQ(menuItemSize(c.kind, 7, c.captionLength), c.s7) << "kind " << k << " s 7";
  }
}

TEST(MenuMetrics, ListEntryWidthIsExactForEveryCaptionLength) {
  // 0.8 x s x n must not lose a pixel to binary rounding (0.8 x 10 x 5 is 40, not 39).
  EXPECT_EQ(menuItemSize(MenuItemKind::ListEntry, 10, 5).width(), 40);
  EXPECT_EQ(menuItemSize(MenuItemKind::ListEntry, 15, 6).width(), 72);
  EXPECT_EQ(menuItemSize(MenuItemKind::ListEntry, 8, 0).width(), 0);
}

}  // namespace
}  // namespace tulm::ui
