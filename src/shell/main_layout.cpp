#include "shell/main_layout.h"

namespace tulm {
namespace {
int trunc(double v) { return static_cast<int>(v); }
// A control cannot be narrower than nothing; later steps read the width the control really got.
int width(double v) { return v < 0 ? 0 : static_cast<int>(v); }
}  // namespace

bool placementNeedsReset(int windowWidth, int windowHeight, int storedWidth, int storedHeight) {
  return windowWidth < 1 || windowHeight < 1 || storedWidth == 0 || storedHeight == 0;
}

MainLayout computeMainLayout(const MainLayoutInput& in) {
  const double W = in.windowWidth;
  const double H = in.windowHeight;
  MainLayout l{};
  l.mainWidth = width(W / (100.0 / in.viewShare) - 13);
  l.mainHeight = width(in.fullscreen ? H - 108 : H - 112);
  l.firstLeft = in.mainLeft + l.mainWidth + 4;
  l.firstWidth = width((W / (100.0 / (100 - in.viewShare)) - 13) / (100.0 / in.leftPanelShare));
  l.secondLeft = l.firstLeft + l.firstWidth + 4;
  l.secondWidth = width(W - (l.mainWidth + l.firstWidth + 26));
  l.resize1Left = in.mainLeft + l.mainWidth;
  l.resize2Left = l.firstLeft + l.firstWidth;
  l.frontWidth = width(W - 18);
  l.bottomWidth = l.frontWidth;
  l.listWidth1 = l.firstWidth - 4;
  l.listWidth2 = l.secondWidth - 4;
  l.pathFrame1Left = in.mainLeft + l.mainWidth - in.frontLeft + 3;
  l.pathFrame1Width = l.listWidth1 - in.frontLeft + 11 + (in.fullscreen ? 3 : 0);
  l.pathFrame2Left = l.pathFrame1Left + l.pathFrame1Width + 1;
  l.pathFrame2Width = l.listWidth2 + in.frontLeft;
  return l;
}

double leftSplitterShare(int resize1Left, int windowWidth) { return (resize1Left - 4) / (windowWidth * 0.5 - 13) * 50; }

double rightSplitterShare(int resize2Left, int mainWidth, int windowWidth) {
  return double(resize2Left - mainWidth - 8) / double(windowWidth - mainWidth - 26) * 100;
}

bool isStorableShare(double x) { return x >= 1 && x <= 99; }

CommandBarLayout computeCommandBar(int bottomWidth, int bottomHeight, int comandHeight, int labelWidth,
                                   int labelHeight) {
  CommandBarLayout c{};
  c.comandWidth = trunc(bottomWidth * 0.6);
  c.comandLeft = bottomWidth - c.comandWidth - 2;
  c.labelLeft = c.comandLeft - labelWidth - 5;
  c.labelTop = bottomHeight - labelHeight - 3;
  c.comandTop = bottomHeight - comandHeight - 2;
  return c;
}

TitleBarLayout computeTitleBar(int T, int closeWidth, int minimizeWidth, int minimizeHoverWidth, int miniWidth,
                               int logoWidth) {
  TitleBarLayout t{};
  t.closeLeft = T - closeWidth - 3;
  t.minimizeLeft = T - closeWidth - minimizeWidth - 7;
  t.miniLeft = T - closeWidth - miniWidth - minimizeWidth - 9;
  t.miniHoverLeft = T - closeWidth - miniWidth - minimizeHoverWidth - 9;
  t.logoLeft = (T - logoWidth) / 2;
  return t;
}

}  // namespace tulm
