// Exports of the image library.
#include "image_library.h"
