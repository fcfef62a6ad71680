// Prints one page of the Print Image window: the picture stretched into its place on a sheet measured in page
// pixels.
#include "image/print_page.h"

#include <QPainter>
#include <QPrinter>

#include "image/print_layout.h"

namespace tulm::image {

bool printPage(QPrinter& printer, const PrintedPage& page) {
  printer.setDocName(page.title);
  // The whole sheet is the page: the window's positions count from the paper's edge, not from a margin.
  printer.setFullPage(true);
  printer.setPageLayout(page.layout);
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const double scale = double(printer.resolution()) / kPagePixelsPerInch;
  painter.scale(scale, scale);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (!page.picture.isNull() && !page.place.isEmpty()) painter.drawImage(QRectF(page.place), page.picture);
  const bool ended = painter.end();
  return ended && printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
}

}  // namespace tulm::image
