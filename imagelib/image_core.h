// Inside of the image library: decoding, encoding, pixel transfer and filters on Magick++ images.
#pragma once

#include <Magick++.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "image_library.h"

namespace imagelib {
using MagickCore::Quantum;  // ImageMagick's QuantumRange macro names it unqualified

// What a file says about how it was stored; what GET_IMAGE_SETTING hands out.
struct FileSettings {
  uint32_t encodeOption = 0;
  unsigned char quality = 75;
  int dpiX = 0;
  int dpiY = 0;
};

struct LoadedFile {
  Magick::Image image;
  FileSettings settings;
  size_t fileWidth = 0;  // the size stored in the file, before any display shrinking
  size_t fileHeight = 0;
};

// The largest picture the library takes, whatever the system's ImageMagick policy allows: the filters
// work on one or two copies of it in ImageMagick's pixel cache (8 bytes a pixel), and files declaring
// more are refused at their header instead of asking for memory they do not hold.
constexpr size_t kMaxSide = 16000;
constexpr size_t kMaxArea = size_t(128) << 20;  // pixels: 128 MP as ImageMagick counts them

inline bool withinLimits(size_t width, size_t height) {
  return width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxArea;
}

// Sets up ImageMagick once per process (thread cap, resource limits, silent warnings). Safe to call often.
void initialize();

// Decodes a file. The format number picks the decoder unless the file's leading bytes name another
// decoder of the table. maxWidth/maxHeight > 0 shrink the result to fit (JPEG decodes shrunk).
// Throws on any failure.
LoadedFile loadFile(const std::string& path, int format, int maxWidth, int maxHeight);
// Encodes the image into path (written under a temporary name, then renamed over the target).
void saveFile(const Magick::Image& image, const std::string& path, int format, uint32_t encodeOption,
              unsigned char quality, int dpiX, int dpiY);

// Pixel transfer between a caller's bitmap and an image.
Magick::Image imageFromBitmap(const ImageBitmap& bitmap);
void drawIntoBitmap(const Magick::Image& image, ImageBitmap& bitmap);

// Filters and rotations on the current image; return false for an unknown code or mode.
bool applyFilter1(Magick::Image& image, int code);
bool applyFilter2(Magick::Image& image, int code, int value);
bool applyFilter3(Magick::Image& image, int code, int a, int b, float c);
bool applyRotate(Magick::Image& image, int mode, float angle);
// Mean Rec. 601 luma of the image, 0..255.
double meanLevel(const Magick::Image& image);

// Runs a MagickCore function that makes a new image from the given one and puts the result in its place.
template <class Make>
void replaceWith(Magick::Image& image, Make make) {
  MagickCore::ExceptionInfo* exception = MagickCore::AcquireExceptionInfo();
  MagickCore::Image* result = make(image.constImage(), exception);
  std::string reason = exception->reason ? exception->reason : "image operation failed";
  const bool failed = result == nullptr || exception->severity >= MagickCore::ErrorException;
  MagickCore::DestroyExceptionInfo(exception);
  if (failed) {
    if (result) MagickCore::DestroyImage(result);
    throw std::runtime_error(reason);
  }
  image.replaceImage(result);
}

}  // namespace imagelib
