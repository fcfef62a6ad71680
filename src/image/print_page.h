// Prints one page of the Print Image window: the picture stretched into its place on a sheet measured in page
// pixels. Safe to run on a worker thread, as painting on a printer is.
#pragma once

#include <QImage>
#include <QPageLayout>
#include <QRect>
#include <QString>

namespace tulm::ui {
class PrintTarget;
}

namespace tulm::image {

struct PrintedPage {
  QString title;       // the print job's name
  QPageLayout layout;  // the paper, its orientation, no margins
  QRect place;         // in page pixels; may reach past the sheet, which cuts it
  QImage picture;
};

// False when the printer could not be started or reported an error.
bool printPage(ui::PrintTarget& printer, const PrintedPage& page);

}  // namespace tulm::image
