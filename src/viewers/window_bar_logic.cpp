#include "viewers/window_bar_logic.h"

namespace tulm {

void WindowBarLogic::relayout(std::vector<BarButton>& buttons, int buttonWidth, int mainWidth, int menuWidth,
                              ArrowLook& previous, ArrowLook& next) {
  previous = next = ArrowLook::Hidden;
  int left = mainWidth;
  for (BarButton& b : buttons) {
    b.left = left;
    b.visible = true;
    left += buttonWidth;
  }
  const bool overflowPossible = buttons.size() >= 3 && mainWidth + 2 * buttonWidth <= menuWidth;
  if (!overflowPossible) return;
  bool anyHidden = false;
  for (BarButton& b : buttons) {
    if (b.left > menuWidth - buttonWidth - 2 * kArrowWidth) {
      b.visible = false;
      anyHidden = true;
    }
  }
  if (anyHidden) {
    previous = ArrowLook::Disabled;
    next = ArrowLook::Active;
  }
}

void WindowBarLogic::stepNext(std::vector<BarButton>& buttons, int buttonWidth, ArrowLook& previous, ArrowLook& next) {
  const int n = int(buttons.size());
  int firstVisible = -1;
  for (int i = 0; i < n && firstVisible < 0; ++i)
    if (buttons[i].visible) firstVisible = i;
  int firstHiddenAfter = -1;
  for (int i = firstVisible + 1; firstVisible >= 0 && i < n && firstHiddenAfter < 0; ++i)
    if (!buttons[i].visible) firstHiddenAfter = i;
  if (firstHiddenAfter < 0) return;  // nothing more to scroll to
  for (BarButton& b : buttons) b.left -= buttonWidth;
  buttons[firstVisible].visible = false;
  previous = ArrowLook::Active;
  buttons[firstHiddenAfter].visible = true;
  for (int i = firstHiddenAfter + 1; i < n; ++i)
    if (!buttons[i].visible) return;
  next = ArrowLook::Disabled;
}

void WindowBarLogic::stepPrevious(std::vector<BarButton>& buttons, int buttonWidth, ArrowLook& previous,
                                  ArrowLook& next) {
  const int n = int(buttons.size());
  int lastVisible = -1;
  for (int i = n - 1; i >= 0 && lastVisible < 0; --i)
    if (buttons[i].visible) lastVisible = i;
  int lastHiddenBefore = -1;
  for (int i = lastVisible - 1; lastVisible >= 0 && i >= 0 && lastHiddenBefore < 0; --i)
    if (!buttons[i].visible) lastHiddenBefore = i;
  if (lastHiddenBefore < 0) return;
  for (BarButton& b : buttons) b.left += buttonWidth;
  buttons[lastVisible].visible = false;
  next = ArrowLook::Active;
  buttons[lastHiddenBefore].visible = true;
  for (int i = lastHiddenBefore - 1; i >= 0; --i)
    if (!buttons[i].visible) return;
  previous = ArrowLook::Disabled;
}

QString pinLimitMessage(int windows, int textWindows, int imageWindows) {
  if (windows >= 1000) return "Maximum windows : 1000";
  if (textWindows >= 500) return "Maximum text windows : 500";
  if (imageWindows >= 500) return "Maximum image windows : 500";
  return {};
}

int componentKind(bool viewingMain, bool mainText, bool mainImage, bool playerActive, int selectedButtonState) {
  if (viewingMain) {
    if (mainText) return 1;
    if (mainImage) return 2;
    if (playerActive) return 3;
    return 0;
  }
  if (selectedButtonState >= 0 && selectedButtonState <= 2) return 1;
  if (selectedButtonState >= 3 && selectedButtonState <= 5) return 2;
  if (selectedButtonState >= 6 && selectedButtonState <= 8) return 3;
  return 0;
}

}  // namespace tulm
