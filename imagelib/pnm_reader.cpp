// Binary PNM pictures read by our own code, straight into the bitmap they are shown in.
//
// Uncompressed pictures are what large edits are measured on, and ImageMagick's path for them is a
// decode into its 16-bit pixel cache and an export out of it: twice the work of reading the bytes into
// place. The levels come out as ImageMagick gives them (a 16-bit sample through its 8-bit scaling), so
// a picture looks the same whichever reader took it. Other PNM forms (ASCII, other maximum values,
// PAM, bitmaps) and incomplete files go to ImageMagick.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "image_core.h"
#include "parallel_rows.h"

namespace imagelib {
namespace {

// Reads the next header number, skipping white space and comments; false when there is none.
bool number(const unsigned char* data, size_t length, size_t& at, size_t& value) {
  while (at < length) {
    if (data[at] == '#') {
      while (at < length && data[at] != '\n' && data[at] != '\r') ++at;
    } else if (std::isspace(data[at])) {
      ++at;
    } else {
      break;
    }
  }
  if (at >= length || !std::isdigit(data[at])) return false;
  value = 0;
  while (at < length && std::isdigit(data[at])) {
    value = value * 10 + size_t(data[at++] - '0');
    if (value > 1000000) return false;
  }
  return true;
}

}  // namespace

std::optional<PnmPicture> readPnmHeader(const unsigned char* data, size_t length, size_t fileSize) {
  if (!data || length < 3 || data[0] != 'P' || (data[1] != '5' && data[1] != '6')) return std::nullopt;
  PnmPicture picture;
  picture.colour = data[1] == '6';
  size_t at = 2, maxValue = 0;
  if (!std::isspace(data[at]) && data[at] != '#') return std::nullopt;
  if (!number(data, length, at, picture.width) || !number(data, length, at, picture.height) ||
      !number(data, length, at, maxValue))
    return std::nullopt;
  if (at >= length || !std::isspace(data[at])) return std::nullopt;  // one white space before the pixels
  picture.offset = at + 1;
  if (maxValue != 255 && maxValue != 65535) return std::nullopt;
  picture.wide = maxValue == 65535;
  if (!withinLimits(picture.width, picture.height)) return std::nullopt;
  const size_t bytes = picture.width * picture.height * (picture.colour ? 3 : 1) * (picture.wide ? 2 : 1);
  if (fileSize < picture.offset || fileSize - picture.offset < bytes) return std::nullopt;
  return picture;
}

void decodePnm(const PendingPnm& file, ImageBitmap& target) {
  checkBitmap(target);
  const PnmPicture& picture = file.picture;
  if (size_t(target.width) != picture.width || size_t(target.height) != picture.height)
    throw std::invalid_argument("target size");
  const size_t w = picture.width;
  const size_t samples = picture.colour ? 3 : 1, sampleBytes = picture.wide ? 2 : 1;
  const size_t rowBytes = w * samples * sampleBytes;
  // A 16-bit sample is ImageMagick's level as it is; its 8-bit form is ImageMagick's rounding of it.
  auto wideLevel = [](const unsigned char* s) {
    return uint32_t(MagickCore::ScaleQuantumToChar(Quantum(s[0] << 8 | s[1])));
  };
  auto decodeRow = [&](const unsigned char* in, uint32_t* out) {
    if (!picture.wide && picture.colour) {
      for (size_t x = 0; x < w; ++x, in += 3) out[x] = 0xFF000000u | uint32_t(in[0]) << 16 | in[1] << 8 | in[2];
    } else if (!picture.wide) {
      for (size_t x = 0; x < w; ++x) out[x] = 0xFF000000u | uint32_t(in[x]) * 0x010101u;
    } else if (picture.colour) {
      for (size_t x = 0; x < w; ++x, in += 6)
        out[x] = 0xFF000000u | wideLevel(in) << 16 | wideLevel(in + 2) << 8 | wideLevel(in + 4);
    } else {
      for (size_t x = 0; x < w; ++x, in += 2) out[x] = 0xFF000000u | wideLevel(in) * 0x010101u;
    }
  };
  // Each thread reads its own rows from the file, a few at a time: the copy out of the page cache is
  // shared out like the decoding, and no buffer of the whole file is needed.
  const size_t chunkRows = std::max<size_t>(1, (256 * 1024) / rowBytes);
  parallelRows(picture.height, [&](size_t first, size_t last) {
    std::vector<unsigned char> buffer(std::min(last - first, chunkRows) * rowBytes);
    for (size_t y = first; y < last; y += chunkRows) {
      const size_t rows = std::min(chunkRows, last - y);
      const size_t got =
          readFully(file.file.get(), buffer.data(), rows * rowBytes, picture.offset + y * rowBytes) / rowBytes;
      for (size_t k = 0; k < rows; ++k) {
        uint32_t* out = rowOf(target, y + k);
        if (k < got)
          decodeRow(buffer.data() + k * rowBytes, out);
        else
          std::fill(out, out + w, 0xFF000000u);
      }
    }
  });
  target.flags &= ~IMAGE_BITMAP_HAS_ALPHA;
}

Magick::Image imageFromPnm(const PendingPnm& file) {
  const PnmPicture& p = file.picture;
  std::vector<uint32_t> pixels(p.width * p.height);
  ImageBitmap bitmap{int32_t(p.width), int32_t(p.height), int32_t(p.width * 4), pixels.data(), IMAGE_BITMAP_OPAQUE};
  decodePnm(file, bitmap);
  return imageFromBitmap(bitmap);
}

}  // namespace imagelib
