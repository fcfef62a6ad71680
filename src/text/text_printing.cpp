// Prints a text as one document titled "Tulm commander".
#include "text/text_printing.h"

#include <QPagedPaintDevice>
#include <QTextDocument>

#include "ui/print_support.h"

namespace tulm {

bool printText(const QString& text, const QFont& font, ui::PrintTarget& printer) {
  printer.setDocName(kPrintDocumentName);
  QTextDocument document;
  document.setDefaultFont(font);
  document.setPlainText(text);
  document.print(&printer.device());
  return !printer.failed();
}

}  // namespace tulm
