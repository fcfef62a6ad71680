// A stand-in for data/image.dll whose save writes the start of a file and then reports failure, as a library
// that runs out of disk space or meets an encoder fault half way would. Everything else does nothing.
#include <image_library.h>

#include <cstdio>

extern "C" {

IMAGE_LIBRARY_EXPORT uint32_t LOAD_IMAGE_FROM_FILE(const char*, int) { return 0; }
IMAGE_LIBRARY_EXPORT uint32_t LOAD_IMAGE_FOR_DISPLAY(const char*, int, int, int) { return 0; }
IMAGE_LIBRARY_EXPORT uint32_t LOAD_THUMBNAIL(const char*, int, int, ImageBitmap*) { return 0; }
IMAGE_LIBRARY_EXPORT uint32_t GET_IMAGE_FILE_SIZE(void) { return 0; }
IMAGE_LIBRARY_EXPORT uint32_t GET_IMAGE_SETTING(uint32_t*, unsigned char*) { return 0; }
IMAGE_LIBRARY_EXPORT void STRETCH_IMAGE_AND_DELETE(ImageBitmap*) {}
IMAGE_LIBRARY_EXPORT uint32_t FILTR1(const ImageBitmap* bitmap, int) {
  return bitmap ? uint32_t(bitmap->width) | (uint32_t(bitmap->height) << 16) : 0;
}
IMAGE_LIBRARY_EXPORT uint32_t FILTR2(const ImageBitmap*, int, int) { return 0; }
IMAGE_LIBRARY_EXPORT uint32_t FILTR3(const ImageBitmap*, int, int, int, float) { return 0; }
IMAGE_LIBRARY_EXPORT uint32_t ROTATE(const ImageBitmap*, int, float) { return 0; }
IMAGE_LIBRARY_EXPORT int FILTER_BITMAP(const ImageBitmap*, ImageBitmap*, int, int, int, int, int, float) { return 0; }
IMAGE_LIBRARY_EXPORT uint32_t ROTATED_SIZE(int32_t, int32_t, int, float) { return 0; }
IMAGE_LIBRARY_EXPORT int ROTATE_BITMAP(const ImageBitmap*, ImageBitmap*, int, float) { return 0; }
IMAGE_LIBRARY_EXPORT float MEAN(void) { return 0; }
IMAGE_LIBRARY_EXPORT int SAVE_IMAGE(const char* path, int, uint32_t, unsigned char, int32_t, int32_t) {
  if (std::FILE* f = std::fopen(path, "wb")) {
    std::fputs("the first bytes of a picture", f);
    std::fclose(f);
  }
  return 0;
}

}  // extern "C"
