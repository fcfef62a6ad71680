// The arithmetic of the image view that needs no window: zoom box readings, zoom steps of the zoom tool, the
// move tool's edges, the colour read-out point and the sizes of resampling and cropping.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

namespace tulm::image {

// The number before the last character of a zoom box text ("41.6%" -> 41.6); nothing when it is no number.
std::optional<double> zoomBoxNumber(const QString& boxText);

// Choosing a percentage in the zoom box.
struct ZoomChoice {
  QString boxText;                // what the box shows afterwards ("%" appended, "100%" when unreadable)
  double number = 100;            // the percentage (100 when unreadable)
  double scale = 1;               // number x 0.01 rounded to two decimals
  bool switchesToZoomed = false;  // any number but 100 puts the image into the Zoomed mode
};
ZoomChoice chooseZoom(const QString& boxText);

// One click of the zoom tool: factor 1.6 zooms in, 0.625 out.
constexpr double kZoomInFactor = 1.6;
constexpr double kZoomOutFactor = 0.625;
constexpr double kZoomMinimum = 8;
constexpr double kZoomMaximum = 6000;
struct ZoomStep {
  QString boxText;
  double number = 100;
  double scale = 1;  // rounded to one decimal, so the picture is drawn at whole tenths
};
// Nothing when the step would leave 8 %..6000 % (the box keeps its text).
std::optional<ZoomStep> zoomStep(const QString& boxText, double factor);

// Where the control goes after a zoom-tool click at `click` (in the old control's coordinates): centred on the
// canvas, and when larger than the canvas both ways, shifted so the clicked point moves toward the centre and
// clamped so no gap shows at an edge.
QRect zoomedPlace(const QRect& old, QSize newSize, QPoint click, double factor, QSize canvas);

// The move tool: the control's new top-left for a mouse step of delta. A picture smaller than the canvas never
// touches an edge, a larger one never shows a gap; each axis moves only when its new value is allowed.
QPoint movedPlace(const QRect& control, QPoint delta, QSize canvas);

// The picture pixel under a point of the control (the width ratio is used for both axes).
QPoint pictureAt(QPoint inControl, int pictureWidth, int controlWidth);

// Resampling by percentages (X for the width, Y for the height).
QSize resampledSize(QSize picture, double xPercent, double yPercent);

// Cropping to what the canvas shows: the part of the picture (in picture pixels) that stays.
QRect cropRect(double zoomNumber, QPoint controlTopLeft, QSize canvas, QSize picture);

}  // namespace tulm::image
