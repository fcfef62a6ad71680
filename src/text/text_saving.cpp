// Writing a memo's text back to disk and what the window says of the file afterwards.
#include "text/text_saving.h"

#include "core/atomic_file.h"
#include "core/message_texts.h"

namespace tulm {

bool saveText(const QString& path, const TextFileContent& content) {
  return writeFileAtomically(path, encodeText(content));
}

QString textFileFilter(const QStringList& textList) {
  QStringList patterns;
  for (const QString& entry : textList)
    if (!entry.trimmed().isEmpty()) patterns << "*." + entry.trimmed().toLower();
  return "Supported files (" + patterns.join(' ') + ");;All files (*.*)";
}

QString savedHint(const QString& fileName, bool mainWindow, qint64 bytes) {
  return savedFileHint(fileName, mainWindow ? QStringLiteral("Text") : messageText(MessageLine::ClipboardFile), bytes);
}

}  // namespace tulm
