// Prints one page of the Print Image window: the picture stretched into its place on a sheet measured in page
// pixels.
#include "image/print_page.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include "image/print_layout.h"
#include "ui/print_support.h"

namespace tulm::image {

bool printPage(ui::PrintTarget& printer, const PrintedPage& page) {
  printer.setDocName(page.title);
  // The whole sheet is the page: the window's positions count from the paper's edge, not from a margin.
  printer.setFullPage(true);
  printer.device().setPageLayout(page.layout);
  QPainter painter;
  if (!painter.begin(&printer.device())) return false;
  const double scale = double(printer.resolution()) / kPagePixelsPerInch;
  painter.scale(scale, scale);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (!page.picture.isNull() && !page.place.isEmpty()) painter.drawImage(QRectF(page.place), page.picture);
  const bool ended = painter.end();
  return ended && !printer.failed();
}

}  // namespace tulm::image
