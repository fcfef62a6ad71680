// Writes a whole file so that it is either fully replaced or left as it was.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace tulm {

enum class FileAccess { Default, OwnerOnly };

// Writes bytes to a temporary file beside path, flushes it and renames it over path.
// Returns false (leaving any old file intact) when any step fails.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, FileAccess access = FileAccess::Default);

// For writers that write a file by its name themselves (an encoder of a library): write is handed the name of a
// new, empty file beside path, whose name ends with path's own extension, and path is replaced by it only when
// write returns true; otherwise path is left as it was and the new file removed. The new file takes the old
// file's permissions; over a link the file it points to is replaced. False when path was not replaced.
bool writeFileThrough(const QString& path, const std::function<bool(const QString& newFile)>& write);

}  // namespace tulm
