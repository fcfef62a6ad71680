// Rotations straight between caller bitmaps: quarter turns and mirrors exact, any other angle sampled
// bilinearly onto a white background, on every core.
//
// Sizes follow ImageMagick's rotation, which the library used before: the angle is taken modulo 360;
// one that is a whole number of quarter turns turns exactly; any other gives the bounding box of the
// turned picture, widened by half a pixel on each side and rounded outwards.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "image_core.h"
#include "parallel_rows.h"

namespace imagelib {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// A rotation by an angle: how many exact quarter turns it is, and the turn left over (-45..45 degrees).
struct Turn {
  int quarters = 0;  // clockwise
  bool exact = true;
  double degrees = 0;  // the whole angle, modulo 360
};

Turn turnOf(float angle) {
  Turn turn;
  turn.degrees = std::fmod(double(angle), 360.0);
  double rest = turn.degrees;
  while (rest < -45.0) rest += 360.0;
  for (; rest > 45.0; ++turn.quarters) rest -= 90.0;
  turn.quarters %= 4;
  const double radians = rest * kPi / 180.0;
  turn.exact = std::fabs(std::tan(radians / 2)) < 1e-12 && std::fabs(std::sin(radians)) < 1e-12;
  return turn;
}

// Quarter turns of the whole picture for modes 0, 1 and exact angles.
int quartersOf(int mode, const Turn& turn) { return mode == 0 ? 1 : mode == 1 ? 3 : turn.quarters; }

// The box of the picture turned by degrees about its centre, in the turned plane: its left and top
// edge relative to the picture's, and its size.
struct Box {
  double left, top;
  size_t width, height;
};

Box boxOf(size_t w, size_t h, double degrees) {
  const double radians = degrees * kPi / 180.0;
  const double c = std::cos(radians), s = std::sin(radians);
  const double cx = w / 2.0, cy = h / 2.0;
  double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  for (double x : {0.0, double(w)})
    for (double y : {0.0, double(h)}) {
      const double tx = cx + c * (x - cx) - s * (y - cy);
      const double ty = cy + s * (x - cx) + c * (y - cy);
      minX = std::min(minX, tx), maxX = std::max(maxX, tx);
      minY = std::min(minY, ty), maxY = std::max(maxY, ty);
    }
  Box box;
  box.left = std::floor(minX - 0.5);
  box.top = std::floor(minY - 0.5);
  box.width = size_t(std::ceil(maxX - box.left + 0.5));
  box.height = size_t(std::ceil(maxY - box.top + 0.5));
  return box;
}

// Quarter turns (clockwise), mirror and flip: every target pixel is one source pixel.
void exactTurn(const ImageBitmap& source, ImageBitmap& target, int quarters, bool mirror, bool flip) {
  const size_t w = size_t(source.width), h = size_t(source.height);
  const bool opaque = source.flags & IMAGE_BITMAP_OPAQUE;
  const uint32_t fill = opaque ? 0xFF000000u : 0;
  if (quarters % 2 == 0) {
    const bool reverseX = mirror != (quarters == 2), reverseY = flip != (quarters == 2);
    parallelRows(h, [&](size_t first, size_t last) {
      for (size_t y = first; y < last; ++y) {
        const uint32_t* in = rowOf(source, reverseY ? h - 1 - y : y);
        uint32_t* out = rowOf(target, y);
        if (reverseX)
          for (size_t x = 0; x < w; ++x) out[x] = in[w - 1 - x] | fill;
        else
          for (size_t x = 0; x < w; ++x) out[x] = in[x] | fill;
      }
    });
    return;
  }
  // Target row ty is source column ty (clockwise: read bottom up) or w - 1 - ty (anticlockwise: top
  // down). Bands of target rows keep both sides in cache: each source row gives a short run of pixels.
  constexpr size_t kBand = 32;
  const bool clockwise = quarters == 1;
  parallelRows(
      w,
      [&](size_t first, size_t last) {
        for (size_t band = first; band < last; band += kBand) {
          const size_t end = std::min(last, band + kBand);
          for (size_t tx = 0; tx < h; ++tx) {
            const uint32_t* in = rowOf(source, clockwise ? h - 1 - tx : tx);
            for (size_t ty = band; ty < end; ++ty) rowOf(target, ty)[tx] = in[clockwise ? ty : w - 1 - ty] | fill;
          }
        }
      },
      kBand);
}

// Weighs two pixels' four channels by 256 - f and f (f 0..256), two channels at a time.
inline uint32_t mix(uint32_t a, uint32_t b, uint32_t f) {
  const uint32_t g = 256 - f;
  const uint32_t rb = ((a & 0x00FF00FFu) * g + (b & 0x00FF00FFu) * f + 0x00800080u) >> 8 & 0x00FF00FFu;
  const uint32_t ag = (((a >> 8) & 0x00FF00FFu) * g + ((b >> 8) & 0x00FF00FFu) * f + 0x00800080u) & 0xFF00FF00u;
  return rb | ag;
}

// The same for pixels with transparency: colours weighed by their opacity, so a clear pixel's colour
// does not bleed into its neighbours.
uint32_t mixAlpha(const uint32_t p[4], uint32_t fx, uint32_t fy) {
  const double wx[2] = {(256.0 - fx) / 256, fx / 256.0}, wy[2] = {(256.0 - fy) / 256, fy / 256.0};
  double a = 0, r = 0, g = 0, b = 0;
  for (int i = 0; i < 4; ++i) {
    const double weight = wx[i % 2] * wy[i / 2] * (p[i] >> 24);
    a += weight;
    r += weight * ((p[i] >> 16) & 0xFF);
    g += weight * ((p[i] >> 8) & 0xFF);
    b += weight * (p[i] & 0xFF);
  }
  if (a <= 0) return 0;
  auto level = [](double v) { return uint32_t(std::clamp(std::lround(v), 0l, 255l)); };
  return level(a) << 24 | level(r / a) << 16 | level(g / a) << 8 | level(b / a);
}

void sampledTurn(const ImageBitmap& source, ImageBitmap& target, double degrees, const Box& box) {
  const size_t w = size_t(source.width), h = size_t(source.height);
  const bool opaque = source.flags & IMAGE_BITMAP_OPAQUE;
  const double radians = degrees * kPi / 180.0;
  const double c = std::cos(radians), s = std::sin(radians);
  const double cx = w / 2.0, cy = h / 2.0;
  // Source position (in pixel-centre units) of target pixel (x, y): the inverse turn of its centre.
  // Stepping x moves it by (c, -s); positions are kept in 32.32 fixed point.
  constexpr double kOne = 4294967296.0;
  const int64_t stepX = std::llround(c * kOne), stepY = std::llround(-s * kOne);
  auto tap = [&](int64_t x, int64_t y) -> uint32_t {
    if (x < 0 || y < 0 || x >= int64_t(w) || y >= int64_t(h)) return kWhite;
    const uint32_t p = rowOf(source, size_t(y))[x];
    return opaque ? p | 0xFF000000u : p;
  };
  // The target pixel whose source position is (u, v).
  auto sample = [&](int64_t u, int64_t v) -> uint32_t {
    const int64_t x0 = u >> 32, y0 = v >> 32;  // floor, also below zero
    const uint32_t fx = uint32_t((u >> 24) & 0xFF), fy = uint32_t((v >> 24) & 0xFF);
    if (x0 < -1 || y0 < -1 || x0 >= int64_t(w) || y0 >= int64_t(h)) return kWhite;
    uint32_t p[4];
    if (x0 >= 0 && y0 >= 0 && x0 + 1 < int64_t(w) && y0 + 1 < int64_t(h)) {
      const uint32_t* top = rowOf(source, size_t(y0)) + x0;
      const uint32_t* bottom = rowOf(source, size_t(y0) + 1) + x0;
      p[0] = top[0], p[1] = top[1], p[2] = bottom[0], p[3] = bottom[1];
      if (opaque)
        for (uint32_t& q : p) q |= 0xFF000000u;
    } else {
      p[0] = tap(x0, y0), p[1] = tap(x0 + 1, y0), p[2] = tap(x0, y0 + 1), p[3] = tap(x0 + 1, y0 + 1);
    }
    if ((p[0] & p[1] & p[2] & p[3]) >> 24 == 0xFF) return mix(mix(p[0], p[1], fx), mix(p[2], p[3], fx), fy);
    return mixAlpha(p, fx, fy);
  };
  // In tiles: the source pixels a tile reads lie close together, where a whole target row would cross
  // hundreds of source rows.
  constexpr size_t kTile = 64;
  parallelRows(
      box.height,
      [&](size_t first, size_t last) {
        for (size_t band = first; band < last; band += kTile)
          for (size_t left = 0; left < box.width; left += kTile) {
            const size_t right = std::min(box.width, left + kTile);
            for (size_t ty = band; ty < std::min(last, band + kTile); ++ty) {
              const double dx = box.left + left + 0.5 - cx, dy = box.top + ty + 0.5 - cy;
              int64_t u = std::llround((cx + c * dx + s * dy - 0.5) * kOne);
              int64_t v = std::llround((cy - s * dx + c * dy - 0.5) * kOne);
              uint32_t* out = rowOf(target, ty);
              for (size_t tx = left; tx < right; ++tx, u += stepX, v += stepY) out[tx] = sample(u, v);
            }
          }
      },
      kTile);
}

}  // namespace

bool rotatedSize(size_t width, size_t height, int mode, float angle, size_t& outWidth, size_t& outHeight) {
  if (mode < 0 || mode > 4 || !withinLimits(width, height)) return false;
  outWidth = width, outHeight = height;
  if (mode == 2) {
    if (!std::isfinite(angle)) return false;
    const Turn turn = turnOf(angle);
    if (!turn.exact) {
      const Box box = boxOf(width, height, turn.degrees);
      outWidth = box.width, outHeight = box.height;
      return withinLimits(outWidth, outHeight);
    }
  }
  const int quarters = mode == 2 ? turnOf(angle).quarters : quartersOf(mode, {});
  if (quarters % 2) std::swap(outWidth, outHeight);
  return true;
}

void rotateBitmap(const ImageBitmap& source, ImageBitmap& target, int mode, float angle) {
  checkBitmap(source);
  checkBitmap(target);
  size_t w = 0, h = 0;
  if (!rotatedSize(size_t(source.width), size_t(source.height), mode, angle, w, h))
    throw std::invalid_argument("rotation");
  if (size_t(target.width) != w || size_t(target.height) != h) throw std::invalid_argument("target size");
  const Turn turn = mode == 2 ? turnOf(angle) : Turn{};
  bool alpha = false;
  if (mode == 2 && !turn.exact) {
    sampledTurn(source, target, turn.degrees, boxOf(size_t(source.width), size_t(source.height), turn.degrees));
  } else {
    exactTurn(source, target, quartersOf(mode, turn), mode == 3, mode == 4);
  }
  if (!(source.flags & IMAGE_BITMAP_OPAQUE)) {
    for (size_t y = 0; y < h && !alpha; ++y) {
      const uint32_t* row = rowOf(target, y);
      for (size_t x = 0; x < w && !alpha; ++x) alpha = row[x] >> 24 != 0xFF;
    }
  }
  target.flags = (target.flags & ~IMAGE_BITMAP_HAS_ALPHA) | (alpha ? IMAGE_BITMAP_HAS_ALPHA : 0u);
}

}  // namespace imagelib
