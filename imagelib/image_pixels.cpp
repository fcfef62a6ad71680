// Pixel transfer between caller-owned 32-bit bitmaps (0xAARRGGBB words) and images.
#include <cstring>
#include <stdexcept>
#include <vector>

#include "image_core.h"

namespace imagelib {
namespace {

// Byte order of one 0xAARRGGBB word in memory.
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
constexpr const char* kMapWithAlpha = "ARGB";
#else
constexpr const char* kMapWithAlpha = "BGRA";
#endif

}  // namespace

// Checked before any pixel reaches ImageMagick: a size beyond its limits makes it fail deep inside
// (an assertion that ends the process), not with an error.
void checkBitmap(const ImageBitmap& bitmap) {
  if (!bitmap.pixels || bitmap.width < 1 || bitmap.height < 1 ||
      !withinLimits(size_t(bitmap.width), size_t(bitmap.height)) || bitmap.stride < bitmap.width * 4)
    throw std::invalid_argument("bad bitmap");
}

Magick::Image imageFromBitmap(const ImageBitmap& bitmap) {
  checkBitmap(bitmap);
  const size_t w = size_t(bitmap.width), h = size_t(bitmap.height);
  const bool opaque = bitmap.flags & IMAGE_BITMAP_OPAQUE;
  const unsigned char* source = reinterpret_cast<const unsigned char*>(bitmap.pixels);
  std::vector<unsigned char> packed;
  if (size_t(bitmap.stride) != w * 4) {
    packed.resize(w * h * 4);
    for (size_t y = 0; y < h; ++y) std::memcpy(&packed[y * w * 4], source + y * size_t(bitmap.stride), w * 4);
    source = packed.data();
  }
  Magick::Image image(w, h, kMapWithAlpha, Magick::CharPixel, source);
  if (opaque || image.isOpaque()) {
    image.modifyImage();
    MagickCore::SetImageOpacity(image.image(), OpaqueOpacity);
    image.matte(false);
  }
  return image;
}

void drawIntoBitmap(const Magick::Image& source, ImageBitmap& bitmap) {
  checkBitmap(bitmap);
  const size_t w = size_t(bitmap.width), h = size_t(bitmap.height);
  Magick::Image image = source;
  if (image.columns() != w || image.rows() != h) {
    Magick::Geometry exact(w, h);
    exact.aspect(true);
    image.resize(exact);
  }
  const bool alpha = image.matte() && !image.isOpaque();
  MagickCore::ExceptionInfo* exception = MagickCore::AcquireExceptionInfo();
  bool ok = true;
  unsigned char* target = reinterpret_cast<unsigned char*>(bitmap.pixels);
  if (size_t(bitmap.stride) == w * 4) {
    ok = MagickCore::ExportImagePixels(image.constImage(), 0, 0, w, h, kMapWithAlpha, MagickCore::CharPixel, target,
                                       exception);
  } else {
    for (size_t y = 0; ok && y < h; ++y)
      ok = MagickCore::ExportImagePixels(image.constImage(), 0, ssize_t(y), w, 1, kMapWithAlpha, MagickCore::CharPixel,
                                         target + y * size_t(bitmap.stride), exception);
  }
  MagickCore::DestroyExceptionInfo(exception);
  if (!ok) throw std::runtime_error("pixel export failed");
  if (!alpha) {  // an image without transparency may still carry stale opacity values
    for (size_t y = 0; y < h; ++y) {
      uint32_t* row = reinterpret_cast<uint32_t*>(target + y * size_t(bitmap.stride));
      for (size_t x = 0; x < w; ++x) row[x] |= 0xFF000000u;
    }
  }
  bitmap.flags = (bitmap.flags & ~IMAGE_BITMAP_HAS_ALPHA) | (alpha ? IMAGE_BITMAP_HAS_ALPHA : 0u);
}

}  // namespace imagelib
