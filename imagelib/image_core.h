// Inside of the image library: decoding, encoding, pixel transfer and filters on Magick++ images.
#pragma once

#include <Magick++.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "file_descriptor.h"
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

// A binary PNM picture (P5 grey, P6 colour) of 8 or 16 bits a sample, read by our own code: the pixels
// start at `offset` of the file.
struct PnmPicture {
  size_t width = 0;
  size_t height = 0;
  bool colour = true;  // P6; P5 is grey
  bool wide = false;   // two bytes a sample, most significant first
  size_t offset = 0;
};

// A file whose pixels are not read yet: they go straight into the bitmap they are drawn into.
struct PendingPnm {
  FileDescriptor file;
  PnmPicture picture;
};

struct LoadedFile {
  Magick::Image image;  // the decoded picture, unless pnm is set
  std::unique_ptr<PendingPnm> pnm;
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

// Throws for a bitmap the library cannot take: no pixels, a size beyond its limits or rows too short.
void checkBitmap(const ImageBitmap& bitmap);
inline uint32_t* rowOf(const ImageBitmap& bitmap, size_t y) {
  return reinterpret_cast<uint32_t*>(reinterpret_cast<unsigned char*>(bitmap.pixels) + y * size_t(bitmap.stride));
}

// Pixel transfer between a caller's bitmap and an image.
Magick::Image imageFromBitmap(const ImageBitmap& bitmap);
void drawIntoBitmap(const Magick::Image& image, ImageBitmap& bitmap);

// Filters and rotations on the current image; return false for an unknown code or mode.
bool applyFilter1(Magick::Image& image, int code);
bool applyFilter2(Magick::Image& image, int code, int value);
bool applyFilter3(Magick::Image& image, int code, int a, int b, float c);

// The PNM picture a file of fileSize bytes starting with head holds when it is one our own reader takes
// (8 or 16 bits, complete); nothing for any other file, which ImageMagick's decoder then reads.
std::optional<PnmPicture> readPnmHeader(const unsigned char* head, size_t length, size_t fileSize);
// Reads it into a bitmap of its size, opaque; rows the file no longer holds come out black.
void decodePnm(const PendingPnm& file, ImageBitmap& target);
// The picture as an image, for the calls that need ImageMagick.
Magick::Image imageFromPnm(const PendingPnm& file);

// Size of the picture a rotation (ROTATE's modes) makes of a width x height one; false for an unknown
// mode, an angle that is not finite or a result beyond the library's limits.
bool rotatedSize(size_t width, size_t height, int mode, float angle, size_t& outWidth, size_t& outHeight);
// Turns source into target, which has the size rotatedSize gives; the two must not overlap.
void rotateBitmap(const ImageBitmap& source, ImageBitmap& target, int mode, float angle);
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
