// What a viewer window says of a file it has just written: the size in whole KB, its button's hint, its size label.
#pragma once

#include <QString>

namespace tulm {

// bytes x 0.001 with the fraction dropped: 1,234,567 bytes are "1234 KB".
QString sizeInKb(qint64 bytes);
// name, line break, "Type: " type, line break, "Size: " size (the words are language texts).
QString savedFileHint(const QString& fileName, const QString& type, qint64 bytes);
// The size label beside the file name: " | Size: " size.
QString savedSizeLabel(qint64 bytes);

}  // namespace tulm
