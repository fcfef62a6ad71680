#include "panels/drive_list.h"

#include <algorithm>

namespace tulm {

QList<Drive> letterDrives(const QList<platform::Volume>& volumes) {
  QStringList roots;
  for (const auto& v : volumes)
    if (!v.network && !roots.contains(v.rootPath)) roots.append(v.rootPath);
  // "/" sorts before every other absolute path, so it always gets C:.
  std::sort(roots.begin(), roots.end());
  QList<Drive> out;
  char letter = 'C';
  for (const QString& r : roots) {
    if (letter > 'Z') break;
    out.append({QChar(letter++), r});
  }
  return out;
}

static bool holds(const QString& root, const QString& path) {
  if (root == "/") return path.startsWith('/');
  return path == root || (path.startsWith(root) && path.at(root.size()) == '/');
}

QString volumeRootOf(const QString& path, const QStringList& roots) {
  QString best;
  for (const QString& r : roots)
    if (holds(r, path) && r.size() > best.size()) best = r;
  return best;
}

const Drive* driveOf(const QString& path, const QList<Drive>& drives, const QList<platform::Volume>& volumes) {
  QStringList roots;
  for (const auto& v : volumes) roots.append(v.rootPath);
  for (const auto& d : drives)
    if (!roots.contains(d.rootPath)) roots.append(d.rootPath);
  const QString root = volumeRootOf(path, roots);
  for (const auto& d : drives)
    if (d.rootPath == root) return &d;
  return nullptr;
}

const Drive* driveByCaption(const QString& caption, const QList<Drive>& drives) {
  if (caption.size() < 2 || caption.at(1) != ':') return nullptr;
  const QChar letter = caption.at(0).toUpper();
  for (const auto& d : drives)
    if (d.letter == letter) return &d;
  return nullptr;
}

QString driveSizeText(std::int64_t freeBytes, std::int64_t totalBytes, int unit) {
  std::int64_t div = 1024 * 1024;
  const char* name = "MB";
  if (unit == kGigabytes) {
    div = 1024LL * 1024 * 1024;
    name = "GB";
  } else if (unit == kKilobytes) {
    div = 1024;
    name = "KB";
  }
  return QStringLiteral("%1 %3 z %2 %3").arg(freeBytes / div).arg(totalBytes / div).arg(QLatin1String(name));
}

int nextSizeUnitLeft(int unit) {
  return unit == kMegabytes ? kGigabytes : unit == kGigabytes ? kKilobytes : kMegabytes;
}
int nextSizeUnitRight(int unit) {
  return unit == kMegabytes ? kKilobytes : unit == kKilobytes ? kGigabytes : kMegabytes;
}

}  // namespace tulm
