// Loads one picture for display through data/image.dll, as the viewer does: shrunk to fit a canvas,
// drawn into a 32-bit buffer. Usage: image_preview_bench IMAGE_DLL FILE WIDTH HEIGHT
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "image_library.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s IMAGE_DLL FILE WIDTH HEIGHT\n", argv[0]);
    return 2;
  }
  void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    std::fprintf(stderr, "%s\n", dlerror());
    return 1;
  }
  auto load = reinterpret_cast<decltype(&LOAD_IMAGE_FOR_DISPLAY)>(dlsym(library, "LOAD_IMAGE_FOR_DISPLAY"));
  auto stretch = reinterpret_cast<decltype(&STRETCH_IMAGE_AND_DELETE)>(dlsym(library, "STRETCH_IMAGE_AND_DELETE"));
  if (!load || !stretch) return 1;
  const uint32_t size = load(argv[2], 3, std::atoi(argv[3]), std::atoi(argv[4]));
  if (size == 0) {
    std::fprintf(stderr, "load failed\n");
    return 1;
  }
  ImageBitmap bitmap{int32_t(size & 0xFFFF), int32_t(size >> 16), 0, nullptr, 0};
  bitmap.stride = bitmap.width * 4;
  std::vector<uint32_t> pixels(size_t(bitmap.width) * size_t(bitmap.height));
  bitmap.pixels = pixels.data();
  stretch(&bitmap);
  std::printf("%dx%d\n", bitmap.width, bitmap.height);
  return 0;
}
