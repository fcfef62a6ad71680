// Listing the installed languages and skins.
#include "appearance/name_list.h"

#include <QDir>
#include <QFileInfo>

namespace tulm::appearance {

QString defaultEntry(PickerMode mode) { return mode == PickerMode::Language ? "DEFAULT - English" : "Default"; }

QStringList installedNames(const QString& programFolder, PickerMode mode) {
  QStringList names{defaultEntry(mode)};
  const bool language = mode == PickerMode::Language;
  const QDir folder(programFolder + (language ? "/Language" : "/Skins"));
  const QString extension = language ? ".LNG" : ".EXS";
  for (const QFileInfo& entry :
       folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted)) {
    const QString name = entry.fileName();
    if (!entry.isFile() || name.size() < 4 || name.right(4).toUpper() != extension) continue;
    names.append(name.left(name.size() - 4));
  }
  return names;
}

int rowOfName(const QStringList& names, const QString& current) {
  const int row = int(names.indexOf(current));
  return row < 0 ? 0 : row;
}

QString nameOfRow(const QStringList& names, int row) {
  if (row <= 0 || row >= names.size()) return "default";
  return names[row];
}

}  // namespace tulm::appearance
