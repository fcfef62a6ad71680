// Reads a file the program keeps (records, lists, path and version files) without trusting what lies there.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace tulm {

// What to do with a file longer than the reader will take.
enum class LongFile {
  KeepStart,  // the first maxBytes are the data (a record ignores what follows it)
  Refuse,     // the file is not ours: treat it as missing (a list file that large was never written by us)
};

// The bytes of a regular file, at most maxBytes of them. Nothing when the file is missing, unreadable, or not a
// regular file (a FIFO, a device such as /dev/zero, a folder): the caller then uses its defaults, as for a missing
// file. The file is opened without blocking, so a FIFO or a device cannot hold up the start.
std::optional<QByteArray> readSettingsFile(const QString& path, qint64 maxBytes,
                                           LongFile longFile = LongFile::KeepStart);

}  // namespace tulm
