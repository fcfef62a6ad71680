// Captions, the add rule and the list file of the favourite folders.
#include "panels/favourite_folders.h"

#include <QFileInfo>

#include "core/atomic_file.h"
#include "core/settings_file_read.h"

namespace tulm {

QString favouriteCaption(const QString& path) {
  QString p = path;
  if (!p.endsWith('/')) p += '/';
  // The root stands for the first drive, as the drive box shows it ("C: /").
  if (p == "/") return "C>";
  p.chop(1);
  return p.mid(p.lastIndexOf('/') + 1);
}

bool addFavourite(QStringList& list, const QString& text) {
  if (text.isEmpty() || text == " ") return false;
  if (list.contains(text, Qt::CaseSensitive)) return false;
  if (!QFileInfo(text).isDir()) return false;
  list.append(text);
  return true;
}

QStringList readFavourites(const QString& path) {
  const auto bytes = readSettingsFile(path, 1 << 20, LongFile::Refuse);
  if (!bytes) return {};
  QString text = QString::fromUtf8(*bytes);
  text.replace("\r\n", "\n");
  QStringList lines = text.split('\n');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

bool writeFavourites(const QString& path, const QStringList& list) {
  QByteArray bytes;
  for (const QString& line : list) bytes += line.toUtf8() + "\r\n";
  return writeFileAtomically(path, bytes);
}

}  // namespace tulm
