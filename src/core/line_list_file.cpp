// The program's list files: one entry a line, CR LF after each, UTF-8.
#include "core/line_list_file.h"

#include "core/atomic_file.h"

namespace tulm {

QStringList readLineListFile(const QString& path, qint64 maxBytes, LongFile longFile) {
  const auto bytes = readSettingsFile(path, maxBytes, longFile);
  if (!bytes) return {};
  QString text = QString::fromUtf8(*bytes);
  text.replace("\r\n", "\n");
  QStringList lines = text.split('\n');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

bool writeLineListFile(const QString& path, const QStringList& lines) {
  QByteArray bytes;
  for (const QString& line : lines) bytes += line.toUtf8() + "\r\n";
  return writeFileAtomically(path, bytes);
}

}  // namespace tulm
