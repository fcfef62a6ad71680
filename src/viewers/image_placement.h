// Where an image control sits on the canvas for a display mode, and the zoom text that goes with it.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>

namespace tulm {

enum DisplayMode { Maximized = 0, Original = 1, Zoomed = 2 };

struct ImagePlacement {
  QRect rect;        // the control's place on the canvas (negative left/top when larger than the canvas)
  QString zoomText;  // e.g. "100%"
};

// lastZoomPercent is the program-wide last chosen percentage (used by the Zoomed mode).
ImagePlacement placeImage(int displayMode, QSize canvas, QSize picture, double lastZoomPercent);

// A number as the zoom box writes it: up to 15 significant digits, no trailing zeros.
QString zoomNumberText(double value);

}  // namespace tulm
