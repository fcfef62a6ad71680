// What a viewer window says of a file it has just written.
#include "viewers/saved_file_hint.h"

#include "core/message_texts.h"

namespace tulm {

QString sizeInKb(qint64 bytes) { return QString::number(bytes / 1000) + " KB"; }

QString savedFileHint(const QString& fileName, const QString& type, qint64 bytes) {
  return fileName + "\n" + messageText(MessageLine::Type) + ": " + type + "\n" + messageText(MessageLine::Size) + ": " +
         sizeInKb(bytes);
}

QString savedSizeLabel(qint64 bytes) { return " | " + messageText(MessageLine::Size) + ": " + sizeInKb(bytes); }

}  // namespace tulm
