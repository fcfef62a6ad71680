// Prints a text as one document titled "Tulm commander".
#pragma once

#include <QFont>
#include <QString>

namespace tulm {

namespace ui {
class PrintTarget;
}

inline constexpr const char* kPrintDocumentName = "Tulm commander";

// Lays the text out in a hidden rich-text document and prints it; false when the printer reported an error.
bool printText(const QString& text, const QFont& font, ui::PrintTarget& printer);

}  // namespace tulm
