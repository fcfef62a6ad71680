// Writing a memo's text back to disk and what the window says of the file afterwards.
#pragma once

#include <QString>
#include <QStringList>

#include "viewers/saved_file_hint.h"
#include "viewers/text_file_codec.h"

namespace tulm {

// The text a memo holds with the form its file had (encoding, byte-order mark, line ends), so saving gives
// back the same kind of file: CR LF only when the file had them.
// Written to a temporary file renamed over path, so a failed write leaves the old file as it was.
bool saveText(const QString& path, const TextFileContent& content);

// The file dialog's filter for the text list: the supported extensions first, then every file.
QString textFileFilter(const QStringList& textList);
// The window's hint after Save As: name, type ("Text" for the main window, "Clipboard File" for a pinned
// one) and the size in whole KB (bytes x 0.001, the fraction dropped).
QString savedHint(const QString& fileName, bool mainWindow, qint64 bytes);

}  // namespace tulm
