// The arithmetic of the main window's layout pass and splitters, apart from any widget.
#pragma once

namespace tulm {

struct MainLayoutInput {
  int windowWidth = 0;   // W, the window's outer width
  int windowHeight = 0;  // H, the window's outer height
  int viewShare = 50;
  int leftPanelShare = 50;
  bool fullscreen = false;
  int mainLeft = 4;
  int frontLeft = 4;
};

struct MainLayout {
  int mainWidth, mainHeight;
  int firstLeft, firstWidth;
  int secondLeft, secondWidth;
  int resize1Left, resize2Left;
  int frontWidth, bottomWidth;
  int listWidth1, listWidth2;  // the lists are 4 narrower than their panels
  int pathFrame1Left, pathFrame1Width;
  int pathFrame2Left, pathFrame2Width;
};

// True when the placement is unusable and the pass must reset it instead of laying out.
bool placementNeedsReset(int windowWidth, int windowHeight, int storedWidth, int storedHeight);

// Every division in floating point, every result truncated toward zero.
MainLayout computeMainLayout(const MainLayoutInput& in);

// The share a splitter position stands for (not yet truncated); stored only when 1 <= x <= 99.
double leftSplitterShare(int resize1Left, int windowWidth);
double rightSplitterShare(int resize2Left, int mainWidth, int windowWidth);
bool isStorableShare(double x);

struct CommandBarLayout {
  int comandLeft, comandWidth, comandTop;
  int labelLeft, labelTop;
};
CommandBarLayout computeCommandBar(int bottomWidth, int bottomHeight, int comandHeight, int labelWidth,
                                   int labelHeight);

struct TitleBarLayout {
  int closeLeft, minimizeLeft, miniLeft, miniHoverLeft, logoLeft;
};
TitleBarLayout computeTitleBar(int topWidth, int closeWidth, int minimizeWidth, int minimizeHoverWidth, int miniWidth,
                               int logoWidth);

}  // namespace tulm
