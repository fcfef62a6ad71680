// The pictures in front of a panel row's name: a folder and a file, drawn rather than read from image files.
// Reading any image the first time makes Qt load every image-format plugin, which would cost the first frame of
// the window milliseconds; drawing costs microseconds, and the shapes stay sharp at any size and pixel ratio.
#pragma once

#include <QIcon>

namespace tulm {

enum class EntryPicture { Folder, File };

// The icon of that kind; every call returns the same icon (its drawings are kept per size).
QIcon entryIcon(EntryPicture kind);

}  // namespace tulm
