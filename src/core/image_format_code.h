// The fixed table from file extension to the image library's format number.
#pragma once

#include <QString>

namespace tulm {

// Format number for an upper-cased extension with its dot (".JPG" -> 3), compared exactly;
// -1 for anything that is not an image of the table (".jpg" too: upper-case it first).
int ImageFormatCode(const QString& dotExtension);

namespace image {

// The extension as the lookups use it: from the last dot of the file name, dot included, upper-cased;
// empty when the name has no dot.
QString upperDotExtension(const QString& path);
// ImageFormatCode of the file's upper-cased extension.
int formatCodeOfFile(const QString& path);

}  // namespace image
}  // namespace tulm
