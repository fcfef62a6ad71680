// The page preview of the Print Image window.
#include "image/print_preview.h"

#include <QPainter>

namespace tulm::image {
namespace {

constexpr int kMargin = 4;
// The small copy is this many times the control's longer side: sharp enough when the picture is shown at
// up to three times the sheet.
constexpr int kCopyFactor = 3;

}  // namespace

PrintPreview::PrintPreview(QWidget* parent) : QWidget(parent) { setObjectName("print"); }

void PrintPreview::setPaperSize(QSize pagePixels) {
  if (pagePixels.isEmpty()) return;
  paper_ = pagePixels;
  update();
}

void PrintPreview::setPaperColour(const QColor& colour) {
  colour_ = colour;
  update();
}

void PrintPreview::setPicture(const QImage& picture) {
  const int side = kCopyFactor * std::max({width(), height(), 160});
  small_ = picture.width() > side || picture.height() > side
               ? picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation)
               : picture;
  update();
}

void PrintPreview::setPlace(const QRect& place) {
  place_ = place;
  update();
}

QRectF PrintPreview::sheetRect() const {
  const double room_w = width() - 2 * kMargin, room_h = height() - 2 * kMargin;
  const double scale = std::min(room_w / paper_.width(), room_h / paper_.height());
  const double w = paper_.width() * scale, h = paper_.height() * scale;
  return {(width() - w) / 2, (height() - h) / 2, w, h};
}

void PrintPreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRectF sheet = sheetRect();
  painter.fillRect(sheet, colour_);
  if (!small_.isNull() && !place_.isEmpty()) {
    const double scale = sheet.width() / paper_.width();
    const QRectF target(sheet.left() + place_.x() * scale, sheet.top() + place_.y() * scale, place_.width() * scale,
                        place_.height() * scale);
    painter.save();
    painter.setClipRect(sheet);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, small_);
    painter.restore();
  }
  painter.setPen(QColor(128, 128, 128));
  painter.drawRect(sheet.adjusted(0, 0, -1, -1));
}

}  // namespace tulm::image
