// The point operations among the filter codes (what each code does is listed in image_filters.cpp) and
// their two appliers.
#include "point_operations.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "parallel_rows.h"

namespace imagelib {
namespace {

using MagickCore::PixelPacket;

constexpr double kRange = QuantumRange;

// An 8-bit level on the 16-bit scale, as ImageMagick imports it.
static_assert(QuantumRange == 65535, "16-bit ImageMagick");
Quantum charToQuantum(uint32_t v) { return Quantum(v * 257u); }

Quantum clampQuantum(double v) { return static_cast<Quantum>(std::lround(std::clamp(v, 0.0, kRange))); }

PointOperation levels(std::function<double(double)> f) { return {std::move(f), {}}; }
PointOperation colours(std::function<Colour(const Colour&)> f) { return {{}, std::move(f)}; }

double lumaOf(const Colour& c) { return luma(c[0], c[1], c[2]); }

PointOperation grey(std::function<double(double)> ofLuma) {
  return colours([ofLuma = std::move(ofLuma)](const Colour& c) {
    const double v = ofLuma(lumaOf(c));
    return Colour{v, v, v};
  });
}

// Hue 0..240 degrees from white (red) down to black (blue), full saturation and value.
Colour pseudoColour(const Colour& c) {
  const double hue = (1.0 - lumaOf(c) / kRange) * 4.0;  // sextants: 0 red .. 4 blue
  const int sextant = std::min(3, int(hue));
  const double f = hue - sextant;
  double r = 0, g = 0, b = 0;
  switch (sextant) {
    case 0:
      r = 1, g = f;
      break;
    case 1:
      r = 1 - f, g = 1;
      break;
    case 2:
      g = 1, b = f;
      break;
    default:
      g = 1 - f, b = 1;
      break;
  }
  return {r * kRange, g * kRange, b * kRange};
}

PointOperation contrast(double c) {
  c = std::clamp(c, -255.0, 255.0);
  const double f = 259.0 * (c + 255.0) / (255.0 * (259.0 - c));
  const double mid = 128.0 / 255.0;
  return levels([f, mid](double v) { return f * (v - mid) + mid; });
}

std::optional<PointOperation> filter1(int code) {
  switch (code) {
    case 0:
      return levels([](double v) { return 1.0 - v; });
    case 1:
      return grey([](double l) { return l; });
    case 6:
      return levels([](double v) { return std::log1p(255.0 * v) / std::log(256.0); });
    case 7:
      return levels([](double v) { return std::sqrt(v); });
    case -1:
      return colours(pseudoColour);
    case -2:  // the red, blue and green channel as grey
      return colours([](const Colour& c) { return Colour{c[0], c[0], c[0]}; });
    case -3:
      return colours([](const Colour& c) { return Colour{c[2], c[2], c[2]}; });
    case -4:
      return colours([](const Colour& c) { return Colour{c[1], c[1], c[1]}; });
    default:
      return std::nullopt;
  }
}

std::optional<PointOperation> filter2(int code, int value) {
  switch (code) {
    case 19: {
      const double level = std::clamp(value, 0, 255) * (kRange / 255.0);
      return grey([level](double l) { return l > level ? kRange : 0.0; });
    }
    case 21:
      return levels([step = std::clamp(value, 0, 255) / 255.0](double v) { return v + step; });
    case 22:
      return levels([step = std::clamp(value, 0, 255) / 255.0](double v) { return v - step; });
    case 23:
      return contrast(value);
    case 24:
      return contrast(-double(value));
    case 26: {
      if (value <= 0) return levels([](double v) { return v; });
      const double gamma = value / 100000.0;
      return levels([gamma](double v) { return std::pow(v, 1.0 / gamma); });
    }
    case 27: {
      const double steps = std::clamp(value, 2, 255) - 1;
      return levels([steps](double v) { return std::round(v * steps) / steps; });
    }
    default:
      return std::nullopt;
  }
}

std::optional<PointOperation> filter3(int code, int a, int b, float c) {
  if (code != 29 || !std::isfinite(c)) return std::nullopt;
  const double r = std::clamp(double(a), 0.0, 255.0) / 255.0;
  const double g = std::clamp(double(b), 0.0, 255.0) / 255.0;
  const double bl = std::clamp(double(c), 0.0, 255.0) / 255.0;
  return colours([r, g, bl](const Colour& in) {
    const double l = lumaOf(in);
    return Colour{l * r, l * g, l * bl};
  });
}

// The level curve on the 16-bit scale, as the image path applies it.
std::vector<Quantum> quantumTable(const std::function<double(double)>& level) {
  std::vector<Quantum> table(size_t(kRange) + 1);
  for (size_t i = 0; i < table.size(); ++i) table[i] = clampQuantum(level(double(i) / kRange) * kRange);
  return table;
}

}  // namespace

std::optional<PointOperation> pointOperation(FilterCall call, int code, int value, int a, int b, float c) {
  switch (call) {
    case FilterCall::One:
      return filter1(code);
    case FilterCall::Two:
      return filter2(code, value);
    case FilterCall::Three:
      return filter3(code, a, b, c);
  }
  return std::nullopt;
}

void applyPoint(Magick::Image& image, const PointOperation& operation) {
  image.modifyImage();
  image.classType(Magick::DirectClass);
  const size_t w = image.columns(), h = image.rows();
  const std::vector<Quantum> table = operation.level ? quantumTable(operation.level) : std::vector<Quantum>();
  Magick::Pixels view(image);
  for (size_t y = 0; y < h; ++y) {
    PixelPacket* row = view.get(0, ssize_t(y), w, 1);
    for (size_t x = 0; x < w; ++x) {
      PixelPacket& p = row[x];
      if (operation.level) {
        p.red = table[p.red];
        p.green = table[p.green];
        p.blue = table[p.blue];
      } else {
        const Colour out = operation.colour(Colour{double(p.red), double(p.green), double(p.blue)});
        p.red = clampQuantum(out[0]);
        p.green = clampQuantum(out[1]);
        p.blue = clampQuantum(out[2]);
      }
    }
    view.sync();
  }
}

void applyPoint(const ImageBitmap& source, ImageBitmap& target, const PointOperation& operation) {
  checkBitmap(source);
  checkBitmap(target);
  if (source.width != target.width || source.height != target.height) throw std::invalid_argument("sizes differ");
  const size_t w = size_t(source.width);
  const bool opaque = source.flags & IMAGE_BITMAP_OPAQUE;
  // 8 bits in, through the 16-bit scale, 8 bits out: the steps the pixels take through ImageMagick.
  std::array<uint32_t, 256> table{};
  if (operation.level) {
    const std::vector<Quantum> wide = quantumTable(operation.level);
    for (size_t v = 0; v < 256; ++v) table[v] = MagickCore::ScaleQuantumToChar(wide[charToQuantum(uint32_t(v))]);
  }
  auto toChar = [](double v) { return uint32_t(MagickCore::ScaleQuantumToChar(clampQuantum(v))); };
  auto quantum = [](uint32_t v) { return double(charToQuantum(v)); };
  std::atomic<bool> anyAlpha = false;
  // newColour(p) gives the red, green and blue bits of the new pixel of p.
  auto run = [&](auto newColour) {
    parallelRows(size_t(source.height), [&](size_t first, size_t last) {
      uint32_t alphaSeen = 0xFF000000u;
      for (size_t y = first; y < last; ++y) {
        const uint32_t* in = rowOf(source, y);
        uint32_t* out = rowOf(target, y);
        for (size_t x = 0; x < w; ++x) {
          const uint32_t p = in[x];
          const uint32_t alpha = opaque ? 0xFF000000u : p & 0xFF000000u;
          alphaSeen &= alpha | 0x00FFFFFFu;
          out[x] = alpha | newColour(p);
        }
      }
      if (alphaSeen != 0xFF000000u) anyAlpha = true;
    });
  };
  if (operation.level) {
    run([&](uint32_t p) { return table[(p >> 16) & 0xFF] << 16 | table[(p >> 8) & 0xFF] << 8 | table[p & 0xFF]; });
  } else {
    run([&](uint32_t p) {
      const Colour c = operation.colour(Colour{quantum((p >> 16) & 0xFF), quantum((p >> 8) & 0xFF), quantum(p & 0xFF)});
      return toChar(c[0]) << 16 | toChar(c[1]) << 8 | toChar(c[2]);
    });
  }
  target.flags = (target.flags & ~IMAGE_BITMAP_HAS_ALPHA) | (anyAlpha ? IMAGE_BITMAP_HAS_ALPHA : 0u);
}

}  // namespace imagelib
