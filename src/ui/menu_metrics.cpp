#include "ui/menu_metrics.h"

namespace tulm::ui {

namespace {

// The factors are quarters and halves, so the sizes are computed exactly in integers: numerator / divisor,
// with C++ division truncating toward zero as the sizes must.
int exact(long long numerator, long long divisor) { return int(numerator / divisor); }

}  // namespace

QSize menuItemSize(MenuItemKind kind, int s, int captionLength) {
  const long long d = s - 8;
  const int height25 = exact(5 * d + 50, 2);  // 2.5 (s - 8) + 25
  const int height20 = exact(5 * d + 40, 2);  // 2.5 (s - 8) + 20
  switch (kind) {
    case MenuItemKind::MainMenu:
      return {exact(75 * d + 600, 4), height25};  // 18.75 (s - 8) + 150
    case MenuItemKind::MainMenuNarrow:
      return {int(10 * d + 112), height25};
    case MenuItemKind::Tray:
      return {int(10 * d + 80), height20};
    case MenuItemKind::ListEntry:
      return {exact(8LL * s * captionLength, 10), height20};  // 0.8 x s x characters
    case MenuItemKind::EditContext:
      return {exact(75 * d + 300, 4), exact(5 * d + 42, 2)};  // 18.75 (s - 8) + 75, 2.5 (s - 8) + 21
    case MenuItemKind::ViewerFirstLevel:
      return {int(10 * d + 112), height20};
    case MenuItemKind::ImageSubMenu:
      return {int(10 * d + 80), height20};
    case MenuItemKind::PreviewLarge:  // (n - 10) s + 60 + 7.5 (s - 8)
      return {exact(2LL * (captionLength - 10) * s + 120 + 15 * d, 2), height25};
    case MenuItemKind::PreviewPercent:
      return {exact(7 * d + 56, 2), height20};  // 3.5 (s - 8) + 28
    case MenuItemKind::PlayerChoice:
      return {exact(25 * d + 200, 4), height20};  // 6.25 (s - 8) + 50
    case MenuItemKind::Separator:
      return {5, 3};
  }
  return {5, 3};
}

}  // namespace tulm::ui
