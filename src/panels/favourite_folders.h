// The favourite folders' rules: the menu caption of a folder, the add rule, and the list file data/menu.dat.
#pragma once

#include <QString>
#include <QStringList>

namespace tulm {

// The last folder name of the path, with or without a final "/"; the root of the file system (the first drive)
// is "C>".
QString favouriteCaption(const QString& path);
// Appends text when it is neither empty nor a single blank, not listed yet (exactly: a final "/" makes another
// entry) and names an existing folder. Returns whether it was added.
bool addFavourite(QStringList& list, const QString& text);

QStringList readFavourites(const QString& path);
bool writeFavourites(const QString& path, const QStringList& list);

}  // namespace tulm
