#include "image/zoom_rules.h"

#include <cmath>

#include "viewers/image_placement.h"

namespace tulm::image {

std::optional<double> zoomBoxNumber(const QString& boxText) {
  if (boxText.isEmpty()) return std::nullopt;
  bool ok = false;
  const double value = boxText.left(boxText.size() - 1).trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

ZoomChoice chooseZoom(const QString& boxText) {
  ZoomChoice out;
  out.boxText = boxText.contains('%') ? boxText : boxText + "%";
  if (const auto number = zoomBoxNumber(out.boxText)) {
    out.number = *number;
  } else {
    out.number = 100;
    out.boxText = "100%";
  }
  out.switchesToZoomed = out.number != 100;
  out.scale = std::round(out.number * 0.01 * 100.0) / 100.0;
  return out;
}

std::optional<ZoomStep> zoomStep(const QString& boxText, double factor) {
  ZoomStep out;
  if (const auto number = zoomBoxNumber(boxText)) {
    // Rounded up before the step, so 10 % goes 16, 25.6, 41.6 rather than 16, 25.6, 40.96.
    out.number = std::ceil(*number) * factor;
    out.boxText = zoomNumberText(out.number) + "%";
  } else {
    out.boxText = "100%";
  }
  if (out.number < kZoomMinimum || out.number > kZoomMaximum) return std::nullopt;
  out.scale = std::round(out.number * 0.01 * 10.0) / 10.0;
  return out;
}

QRect zoomedPlace(const QRect& old, QSize newSize, QPoint click, double factor, QSize canvas) {
  QRect r((canvas.width() - newSize.width()) / 2, (canvas.height() - newSize.height()) / 2, newSize.width(),
          newSize.height());
  if (r.width() <= canvas.width() || r.height() <= canvas.height()) return r;
  const int dX = click.x() - old.width() / 2;
  const int dY = click.y() - old.height() / 2;
  int left = int(r.x() - dX * factor);
  int top = int(r.y() - dY * factor);
  auto clamp = [](int edge, int size, int room) {
    if (edge > 0) return 0;
    if (edge + size < room) return room - size;
    return edge;
  };
  left = clamp(left, r.width(), canvas.width());
  top = clamp(top, r.height(), canvas.height());
  r.moveTo(left, top);
  return r;
}

QPoint movedPlace(const QRect& control, QPoint delta, QSize canvas) {
  auto axis = [](int edge, int step, int size, int room) {
    const int moved = edge + step;
    const bool allowed = size < room ? (0 < moved && moved < room - size) : (room - size < moved && moved < 0);
    return allowed ? moved : edge;
  };
  return {axis(control.x(), delta.x(), control.width(), canvas.width()),
          axis(control.y(), delta.y(), control.height(), canvas.height())};
}

QPoint pictureAt(QPoint inControl, int pictureWidth, int controlWidth) {
  const double ratio = controlWidth > 0 ? double(pictureWidth) / controlWidth : 1.0;
  return {int(inControl.x() * ratio), int(inControl.y() * ratio)};
}

QSize resampledSize(QSize picture, double xPercent, double yPercent) {
  return {int(picture.width() * (xPercent / 100)), int(picture.height() * (yPercent / 100))};
}

QRect cropRect(double zoomNumber, QPoint controlTopLeft, QSize canvas, QSize picture) {
  double s = zoomNumber / 100;
  if (s == 0) s = 0.001;
  const int left0 = std::max(0, -controlTopLeft.x());
  const int top0 = std::max(0, -controlTopLeft.y());
  const int visibleWidth = canvas.width() - left0 * s > picture.width() * s ? int(picture.width() * s) : canvas.width();
  const int visibleHeight =
      canvas.height() - top0 * s > picture.height() * s ? int(picture.height() * s) : canvas.height();
  const QRect part(int(left0 / s), int(top0 / s), int(visibleWidth / s), int(visibleHeight / s));
  return part.intersected(QRect(QPoint(0, 0), picture));
}

}  // namespace tulm::image
