// Sizes of the video windows.
#include "media/video_geometry.h"

#include <algorithm>

namespace tulm::media {

int heightForWidth(int width, QSize natural) {
  if (natural.width() <= 0) return 0;
  return int(float(natural.height()) * (float(width) / float(natural.width())));
}

namespace {
QSize stepTo(int width, QSize natural) {
  const int h = heightForWidth(width, natural);
  return {width, h == 0 ? width : h};
}
}  // namespace

QSize smallerStep(QSize window, QSize natural) {
  if (window.width() <= 50 || window.height() <= 50) return window;
  return stepTo(window.width() - kSizeStep, natural);
}

QSize largerStep(QSize window, QSize natural, QSize screen) {
  if (window.width() < screen.width() - kSizeStep) return stepTo(window.width() + kSizeStep, natural);
  return screen;
}

QRect fullScreenToggle(QRect window, QSize natural, QSize screen) {
  if (window.width() < screen.width()) return QRect(QPoint(0, 0), screen);
  if (natural.width() > 0 && natural.height() > 0)
    return QRect(QPoint((screen.width() - natural.width()) / 2, (screen.height() - natural.height()) / 2), natural);
  return window;
}

QRect fitInHost(QSize host, QSize natural) {
  if (natural.width() <= 0) return QRect(1, 1, 1, 1);
  return QRect(1, 1, std::max(1, host.width() - 2), std::max(1, host.height() - 2));
}

}  // namespace tulm::media
