#include "viewers/image_placement.h"

#include <cmath>

namespace tulm {

QString zoomNumberText(double value) { return QString::number(value, 'g', 15); }

ImagePlacement placeImage(int displayMode, QSize canvas, QSize picture, double lastZoomPercent) {
  ImagePlacement out;
  QSize size = picture;
  const int pw = picture.width(), ph = picture.height();
  if (displayMode == Original) {
    out.zoomText = "100%";
  } else if (displayMode == Zoomed) {
    out.zoomText = zoomNumberText(lastZoomPercent) + "%";
    const double scale = std::round(lastZoomPercent * 0.01 * 100.0) / 100.0;
    size = QSize(int(pw * scale), int(ph * scale));
  } else {
    double scale = 1.0;
    if (pw > 0 && ph > 0) {
      if (canvas.width() - pw < canvas.height() - ph)
        scale = double(canvas.width()) / pw;
      else
        scale = double(canvas.height()) / ph;
    }
    size = QSize(int(pw * scale), int(ph * scale));
    out.zoomText = zoomNumberText(scale * 100) + "%";
  }
  // Division truncates toward zero, so a larger picture gets a negative offset.
  out.rect =
      QRect((canvas.width() - size.width()) / 2, (canvas.height() - size.height()) / 2, size.width(), size.height());
  return out;
}

}  // namespace tulm
