// The fixed table that gives each image file extension the format number the image library expects.
#pragma once

#include <QString>

namespace tulm {

// dotExtension is compared exactly (".JPG" is 3, ".jpg" is -1); -1 means "not an image".
int imageFormatCode(const QString& dotExtension);

}  // namespace tulm
