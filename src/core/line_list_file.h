// The program's list files (favourite folders, programs, alarm names): one entry a line, CR LF after each, UTF-8.
#pragma once

#include <QString>
#include <QStringList>

#include "core/settings_file_read.h"

namespace tulm {

// The entries of a list file; empty when it is missing, not a regular file, or (with Refuse) larger than maxBytes.
// Lone LF ends a line too; a last empty line is no entry.
QStringList readLineListFile(const QString& path, qint64 maxBytes, LongFile longFile = LongFile::Refuse);
// Writes the entries atomically, each followed by CR LF; false when the file could not be written.
bool writeLineListFile(const QString& path, const QStringList& lines);

}  // namespace tulm
