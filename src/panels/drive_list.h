// Drive letters for the mounted volumes, the volume that holds a folder, and the free-space texts.
#pragma once

#include <QList>
#include <QString>
#include <cstdint>

#include "platform/volumes.h"

namespace tulm {

// The drive-box entry that stands for the network shares.
inline const QString kNetworkDrive = QStringLiteral(">>");

struct Drive {
  QChar letter;      // 'C' for the root file system, then 'D', 'E', ...
  QString rootPath;  // mount point
  QString caption() const { return QString(letter) + ": " + rootPath; }  // "C: /", "D: /home"
};

// Local volumes lettered from C: in a stable order: the root file system first, then by mount point.
// Network volumes get no letter (they are reached through ">>"); volumes past Z: are left out.
QList<Drive> letterDrives(const QList<platform::Volume>& volumes);

// The deepest mount point among roots that holds path ("" when none does).
QString volumeRootOf(const QString& path, const QStringList& roots);
// The lettered drive that holds path, or nullptr when it lies on a network volume or none.
const Drive* driveOf(const QString& path, const QList<Drive>& drives, const QList<platform::Volume>& volumes);
// The drive named by the first two characters of a drive-box text ("D:" of "D: /home"), or nullptr.
const Drive* driveByCaption(const QString& caption, const QList<Drive>& drives);

// Free-space units of the size field: 0 megabytes, 1 gigabytes, 2 kilobytes.
enum SizeUnit { kMegabytes = 0, kGigabytes = 1, kKilobytes = 2 };
// "free MB z total MB"; every division truncates toward zero, so an unreadable size (-1) shows 0.
QString driveSizeText(std::int64_t freeBytes, std::int64_t totalBytes, int unit);
// Left click: MB -> GB -> KB -> MB. Right click: MB -> KB -> GB -> MB.
int nextSizeUnitLeft(int unit);
int nextSizeUnitRight(int unit);

}  // namespace tulm
