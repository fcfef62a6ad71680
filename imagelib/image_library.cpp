// Exports of the image library: one current image between calls, every error caught at this boundary.
#include "image_library.h"

#include <cmath>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "image_core.h"
#include "point_operations.h"

namespace {

struct Current {
  std::optional<Magick::Image> image;
  std::unique_ptr<imagelib::PendingPnm> pnm;  // in place of image: a file decoded only when drawn
  imagelib::FileSettings settings;            // of the last loaded file
  uint32_t fileSize = 0;                      // packed size of the last loaded file

  bool empty() const { return !image && !pnm; }
  void reset() {
    image.reset();
    pnm.reset();
  }
  // The current image for the calls that work through ImageMagick; nullptr when there is none.
  Magick::Image* magick() {
    if (pnm) {
      image = imagelib::imageFromPnm(*pnm);
      pnm.reset();
    }
    return image ? &*image : nullptr;
  }
};

std::mutex& lock() {
  static std::mutex m;
  return m;
}

Current& current() {
  static Current c;
  return c;
}

uint32_t pack(size_t w, size_t h) {
  if (w < 1 || h < 1 || w > 65535 || h > 65535) return 0;
  return uint32_t(w) | (uint32_t(h) << 16);
}

uint32_t packCurrent() {
  Current& c = current();
  if (c.empty()) return 0;
  const uint32_t size =
      c.pnm ? pack(c.pnm->picture.width, c.pnm->picture.height) : pack(c.image->columns(), c.image->rows());
  if (size == 0) c.reset();
  return size;
}

// Runs body with the library set up and locked; any error gives fallback and drops the current image.
template <class T, class Body>
T guarded(T fallback, Body body) {
  std::lock_guard<std::mutex> guard(lock());
  try {
    imagelib::initialize();
    return body();
  } catch (...) {
    current().reset();
    return fallback;
  }
}

uint32_t load(const char* path, int format, int maxWidth, int maxHeight) {
  return guarded<uint32_t>(0, [&]() -> uint32_t {
    Current& c = current();
    c.reset();
    c.settings = {};
    c.fileSize = 0;
    if (!path) return 0;
    imagelib::LoadedFile loaded = imagelib::loadFile(path, format, maxWidth, maxHeight);
    if (loaded.pnm)
      c.pnm = std::move(loaded.pnm);
    else
      c.image = loaded.image;
    c.settings = loaded.settings;
    c.fileSize = pack(loaded.fileWidth, loaded.fileHeight);
    return packCurrent();
  });
}

// Takes the bitmap as the current image, then applies the operation.
template <class Operation>
uint32_t filter(const ImageBitmap* bitmap, Operation operation) {
  return guarded<uint32_t>(0, [&]() -> uint32_t {
    Current& c = current();
    c.reset();
    if (!bitmap) return 0;
    Magick::Image image = imagelib::imageFromBitmap(*bitmap);
    if (!operation(image)) return 0;
    c.image = image;
    return packCurrent();
  });
}

}  // namespace

extern "C" {

uint32_t LOAD_IMAGE_FROM_FILE(const char* path, int format) { return load(path, format, 0, 0); }

uint32_t LOAD_IMAGE_FOR_DISPLAY(const char* path, int format, int max_width, int max_height) {
  if (max_width <= 0 || max_height <= 0) max_width = max_height = 0;
  return load(path, format, max_width, max_height);
}

uint32_t LOAD_THUMBNAIL(const char* path, int format, int max_side, ImageBitmap* target) {
  if (!path || !target || !target->pixels || max_side < 1 || target->width < max_side || target->height < max_side)
    return 0;
  try {
    imagelib::initialize();
    const imagelib::LoadedFile loaded = imagelib::loadFile(path, format, max_side, max_side);
    const uint32_t size = pack(loaded.image.columns(), loaded.image.rows());
    if (size == 0) return 0;
    target->width = int32_t(loaded.image.columns());
    target->height = int32_t(loaded.image.rows());
    imagelib::drawIntoBitmap(loaded.image, *target);
    return size;
  } catch (...) {
    return 0;
  }
}

uint32_t GET_IMAGE_FILE_SIZE(void) {
  std::lock_guard<std::mutex> guard(lock());
  return current().fileSize;
}

uint32_t GET_IMAGE_SETTING(uint32_t* encode_option, unsigned char* quality) {
  std::lock_guard<std::mutex> guard(lock());
  const imagelib::FileSettings& s = current().settings;
  if (encode_option) *encode_option = s.encodeOption;
  if (quality) *quality = s.quality;
  return uint32_t(s.dpiX & 0xFFFF) | (uint32_t(s.dpiY & 0xFFFF) << 16);
}

void STRETCH_IMAGE_AND_DELETE(ImageBitmap* target) {
  guarded<int>(0, [&] {
    Current& c = current();
    if (target && c.pnm && size_t(target->width) == c.pnm->picture.width &&
        size_t(target->height) == c.pnm->picture.height)
      imagelib::decodePnm(*c.pnm, *target);
    else if (target && c.magick())
      imagelib::drawIntoBitmap(*c.image, *target);
    c.reset();
    return 0;
  });
}

uint32_t FILTR1(const ImageBitmap* bitmap, int code) {
  return filter(bitmap, [&](Magick::Image& image) { return imagelib::applyFilter1(image, code); });
}

uint32_t FILTR2(const ImageBitmap* bitmap, int code, int value) {
  return filter(bitmap, [&](Magick::Image& image) { return imagelib::applyFilter2(image, code, value); });
}

uint32_t FILTR3(const ImageBitmap* bitmap, int code, int a, int b, float c) {
  return filter(bitmap, [&](Magick::Image& image) { return imagelib::applyFilter3(image, code, a, b, c); });
}

uint32_t ROTATE(const ImageBitmap* bitmap, int mode, float angle) {
  return guarded<uint32_t>(0, [&]() -> uint32_t {
    Current& c = current();
    c.reset();
    if (!bitmap) return 0;
    imagelib::checkBitmap(*bitmap);
    size_t w = 0, h = 0;
    if (!imagelib::rotatedSize(size_t(bitmap->width), size_t(bitmap->height), mode, angle, w, h)) return 0;
    std::vector<uint32_t> pixels(w * h);
    ImageBitmap turned{int32_t(w), int32_t(h), int32_t(w * 4), pixels.data(), bitmap->flags & IMAGE_BITMAP_OPAQUE};
    imagelib::rotateBitmap(*bitmap, turned, mode, angle);
    if (!(turned.flags & IMAGE_BITMAP_HAS_ALPHA)) turned.flags |= IMAGE_BITMAP_OPAQUE;
    c.image = imagelib::imageFromBitmap(turned);
    return packCurrent();
  });
}

int FILTER_BITMAP(const ImageBitmap* source, ImageBitmap* target, int call, int code, int value, int a, int b,
                  float c) {
  if (!source || !target || call < 1 || call > 3) return 0;
  try {
    const std::optional<imagelib::PointOperation> operation =
        imagelib::pointOperation(imagelib::FilterCall(call - 1), code, value, a, b, c);
    if (!operation) return 0;
    imagelib::applyPoint(*source, *target, *operation);
    return 1;
  } catch (...) {
    return 0;
  }
}

uint32_t ROTATED_SIZE(int32_t width, int32_t height, int mode, float angle) {
  size_t w = 0, h = 0;
  if (width < 1 || height < 1 || !imagelib::rotatedSize(size_t(width), size_t(height), mode, angle, w, h)) return 0;
  return pack(w, h);
}

int ROTATE_BITMAP(const ImageBitmap* source, ImageBitmap* target, int mode, float angle) {
  if (!source || !target) return 0;
  try {
    imagelib::rotateBitmap(*source, *target, mode, angle);
    return 1;
  } catch (...) {
    return 0;
  }
}

float MEAN(void) {
  std::lock_guard<std::mutex> guard(lock());
  try {
    Current& c = current();
    const Magick::Image* image = c.magick();
    return image ? float(imagelib::meanLevel(*image)) : 0.0f;
  } catch (...) {
    return 0.0f;
  }
}

int SAVE_IMAGE(const char* path, int format, uint32_t encode_option, unsigned char quality, int32_t dpi_x,
               int32_t dpi_y) {
  std::lock_guard<std::mutex> guard(lock());
  try {
    Current& c = current();
    const Magick::Image* image = path ? c.magick() : nullptr;
    if (!image) return 0;
    imagelib::saveFile(*image, path, format, encode_option, quality, dpi_x, dpi_y);
    return 1;
  } catch (...) {
    return 0;  // the current image stays for another try
  }
}

}  // extern "C"
