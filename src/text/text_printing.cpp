// Prints a text as one document titled "Tulm commander".
#include "text/text_printing.h"

#include <QPrinter>
#include <QTextDocument>

namespace tulm {

bool printText(const QString& text, const QFont& font, QPrinter& printer) {
  printer.setDocName(kPrintDocumentName);
  QTextDocument document;
  document.setDefaultFont(font);
  document.setPlainText(text);
  document.print(&printer);
  return printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
}

}  // namespace tulm
