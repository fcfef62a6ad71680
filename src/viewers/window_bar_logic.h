// The arithmetic of the window bar: which pinned-window buttons fit, where they sit, and the arrows' looks.
#pragma once

#include <QString>
#include <vector>

namespace tulm {

// Looks of one scroll arrow: none shown, disabled, active, or under the mouse.
enum class ArrowLook { Hidden, Disabled, Active, Hover };

struct BarButton {
  int left = 0;
  bool visible = true;
};

class WindowBarLogic {
 public:
  static constexpr int kArrowWidth = 46;

  // Lays the buttons out from the main button's right edge; hides those beyond the arrows when at least three
  // buttons exist and the main button and the first two fit.
  static void relayout(std::vector<BarButton>& buttons, int buttonWidth, int mainWidth, int menuWidth,
                       ArrowLook& previous, ArrowLook& next);
  // Scrolls one button further ("Next") or back ("Previous").
  static void stepNext(std::vector<BarButton>& buttons, int buttonWidth, ArrowLook& previous, ArrowLook& next);
  static void stepPrevious(std::vector<BarButton>& buttons, int buttonWidth, ArrowLook& previous, ArrowLook& next);
};

// The message shown when pinning one more window would pass a limit; empty when it may be pinned.
// Tested in this order whatever the kind: all windows, then text windows, then image windows.
QString pinLimitMessage(int windows, int textWindows, int imageWindows);

// Which kind of viewer a window shows, from the main window's flags or the selected button's state:
// 1 text, 2 image, 3 music, 0 none.
int componentKind(bool viewingMain, bool mainText, bool mainImage, bool playerActive, int selectedButtonState);

}  // namespace tulm
