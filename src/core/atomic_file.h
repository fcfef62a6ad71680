// Writes a whole file so that it is either fully replaced or left as it was.
#pragma once

#include <QByteArray>
#include <QString>

namespace tulm {

enum class FileAccess { Default, OwnerOnly };

// Writes bytes to a temporary file beside path, flushes it and renames it over path.
// Returns false (leaving any old file intact) when any step fails.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, FileAccess access = FileAccess::Default);

}  // namespace tulm
