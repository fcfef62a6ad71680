// Which languages or skins are installed: the names the name picker lists, as the folder holds them.
#pragma once

#include <QString>
#include <QStringList>

namespace tulm::appearance {

enum class PickerMode { Language = 0, Skin = 1 };

// The first entry of the picker's list, which stands for the name "default".
QString defaultEntry(PickerMode mode);

// The first entry, then the name of every file in Language/ (*.lng) or Skins/ (*.exs) of the program folder,
// the extension compared in any letter case and cut off; folders are skipped, whatever their name ends in.
// In the order the file system gives; not sorted.
QStringList installedNames(const QString& programFolder, PickerMode mode);

// The row to select for the current name: the first entry equal to it (case-sensitive), else row 0.
int rowOfName(const QStringList& names, const QString& current);

// What a chosen row stands for: the first row is "default", any other its own text.
QString nameOfRow(const QStringList& names, int row);

}  // namespace tulm::appearance
