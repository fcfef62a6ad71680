// The engine's image loader over the image library: decodes shrunk for the screen, keeps the file's own size.
#pragma once

#include "viewers/loaded_image.h"

namespace tulm {

// The picture comes back at most as large as the larger of the canvas and the screen (JPEGs decode shrunk);
// the control's "pictureSize" is the size stored in the file, so the display modes place it as the file is.
ImageLoader libraryImageLoader();
// For small previews: the picture decoded at most as large as the box asked for, with the file's own size.
ImageLoader previewImageLoader();

}  // namespace tulm
