// Captions, the add rule and the list file of the favourite folders.
#include "panels/favourite_folders.h"

#include <QFileInfo>

#include "core/line_list_file.h"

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

QStringList readFavourites(const QString& path) { return readLineListFile(path, 1 << 20); }

bool writeFavourites(const QString& path, const QStringList& list) { return writeLineListFile(path, list); }

}  // namespace tulm
