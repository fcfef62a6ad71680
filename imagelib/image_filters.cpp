// The filter codes, rotations and the mean level of the current image.
//
// Levels below are 8-bit (0..255); each channel means red, green and blue, alpha is kept.
// Luma is Rec. 601: 0.299 R + 0.587 G + 0.114 B.
//
// FILTR1
//   999 none          the bitmap as it is
//     0 Negative      v -> 255 - v
//     1 Gray Scale    every channel -> luma
//     2 Dilate        3x3 maximum per channel
//     3 Erode         3x3 minimum per channel
//     4 Contour       255 - (3x3 maximum - 3x3 minimum): dark outlines on white
//     5 Jitter        every pixel replaced by one at most 2 pixels away, at random (no new colours)
//     6 Log           v -> 255 ln(1 + v) / ln(256)
//     7 Root          v -> 255 sqrt(v / 255)
//     8 Equalize      histogram equalisation per channel
//     9 Normalize     contrast stretch clipping the darkest 2% and lightest 1%
//    10 Stretch       linear stretch of the darkest..lightest level to 0..255, nothing clipped
//    11 Emboss        3x3 kernel (-1 -1 0 / -1 0 1 / 0 1 1) + 128: flat areas mid grey
//    12 Blur          3x3 mean
//    13 Gaussian 3x3  binomial 1 2 1 (/16)
//    14 Gaussian 5x5  binomial 1 4 6 4 1 (/256)
//    15 Soften        3x3 kernel (1 1 1 / 1 4 1 / 1 1 1) / 12
//    16 Sharpen       3x3 kernel (0 -1 0 / -1 5 -1 / 0 -1 0)
//    17 Edge          3x3 Laplacian (-1 around, 8 in the middle): flat areas black
//    -1 Pseudo Colors luma on a hue ramp: black blue, through cyan, green, yellow, to white red
//    -2 R, -3 B, -4 G                 that channel as a grey image
//    -5 H, -6 S, -7 L                 HSL channel as a grey image (hue 0..360 degrees -> 0..255)
//    -8 Y, -9 U, -10 V                YUV channel as grey (U and V centred on 128)
//   -11 Y, -12 I, -13 Q               YIQ channel as grey (I and Q centred on 128)
//   -14 X, -15 Y, -16 Z               CIE XYZ (D65, of linear sRGB) channel as grey
//   -17 C, -18 M, -19 Y, -20 K        CMYK channel as grey (K = 255 - max(R, G, B))
// FILTR2 (value)
//    18 Dither        to black and white: value 1 Floyd-Steinberg error diffusion, 0 ordered 4x4 Bayer
//    19 Threshold     luma above value -> white, else black
//    20 Add Noise     every channel + a uniform random level in -value..value
//    21 Lighten       v + value
//    22 Darken        v - value
//    23 More Contrast v -> f (v - 128) + 128, f = 259 (C + 255) / (255 (259 - C)), C = value
//    24 Less Contrast the same with C = -value (255 makes the picture flat grey)
//    25 Median        value x value median per channel (value below 2: unchanged)
//    26 Gamma         gamma g = value / 100000 (2.2 arrives as 220000): v -> 255 (v / 255)^(1 / g)
//    27 Posterize     value levels per channel (2..255)
// FILTR3 (a, b, c)
//    28 Repair        a passes (1..50) in colour space b (0 RGB, 1 HSL, 2 YUV, 3 YIQ, 4 XYZ); each pass
//                     replaces every channel sample that differs from its 3x3 median by more than
//                     c x 255 with that median: dust and scratches go, detail below c stays
//    29 Colorize      tint with the colour (a, b, c) = (red, green, blue): v -> luma x colour / 255
// Results are clipped to 0..255.
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <exception>
#include <memory>
#include <mutex>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

#include "image_core.h"
#include "point_operations.h"

namespace imagelib {
namespace {

using MagickCore::PixelPacket;
using MagickCore::Quantum;

constexpr double kRange = QuantumRange;

Quantum clampQuantum(double v) { return static_cast<Quantum>(std::lround(std::clamp(v, 0.0, kRange))); }
double luma(const PixelPacket& p) { return imagelib::luma(p.red, p.green, p.blue); }

// Runs f on every pixel of the image, row by row, in place.
template <class F>
void forEachPixel(Magick::Image& image, F f) {
  image.modifyImage();
  image.classType(Magick::DirectClass);
  const size_t w = image.columns(), h = image.rows();
  Magick::Pixels view(image);
  for (size_t y = 0; y < h; ++y) {
    PixelPacket* row = view.get(0, ssize_t(y), w, 1);
    for (size_t x = 0; x < w; ++x) f(row[x], x, y);
    view.sync();
  }
}

void setGrey(PixelPacket& p, double v) { p.red = p.green = p.blue = clampQuantum(v); }

double channelOf(const PixelPacket& p, int channel) { return channel == 0 ? p.red : channel == 1 ? p.green : p.blue; }

void setChannel(PixelPacket& p, int channel, double v) {
  (channel == 0 ? p.red : channel == 1 ? p.green : p.blue) = clampQuantum(v);
}

// Calls f(row, band, bandWidth) for every row: band holds the (width + 2 radius) x (2 radius + 1)
// pixels around that row of the unchanged picture, the border pixels repeated beyond the edges;
// row is the row being written. Works a row at a time, so big pictures need no extra planes, and
// splits the rows among a few threads, each with views of its own (f must be safe to run so).
template <class F>
void eachNeighbourhood(Magick::Image& image, size_t radius, F f) {
  Magick::Image source = image;
  image.modifyImage();  // image gets its own pixels; source keeps the old ones to read from
  image.classType(Magick::DirectClass);
  source.virtualPixelMethod(Magick::EdgeVirtualPixelMethod);
  const size_t w = image.columns(), h = image.rows();
  const ssize_t r = ssize_t(radius);
  const size_t parts = std::clamp<size_t>(h / 64, 1, std::min(4u, std::max(1u, std::thread::hardware_concurrency())));
  // Views are made here, on this thread: making one copies the image handle.
  std::vector<std::unique_ptr<Magick::Pixels>> reads, writes;
  for (size_t i = 0; i < parts; ++i) {
    reads.push_back(std::make_unique<Magick::Pixels>(source));
    writes.push_back(std::make_unique<Magick::Pixels>(image));
  }
  // Rows beyond the top and bottom come from ImageMagick's edge pixels; the columns beyond the sides
  // are repeated here, since a region wider than the picture may pass its width limit and fail.
  const size_t bandWidth = w + 2 * radius, bandRows = 2 * radius + 1;
  auto work = [&](size_t part) {
    std::vector<PixelPacket> band(bandWidth * bandRows);
    for (size_t y = h * part / parts; y < h * (part + 1) / parts; ++y) {
      const PixelPacket* rows = reads[part]->getConst(0, ssize_t(y) - r, w, bandRows);
      for (size_t k = 0; k < bandRows; ++k) {
        const PixelPacket* in = rows + k * w;
        PixelPacket* out = band.data() + k * bandWidth;
        std::fill(out, out + radius, in[0]);
        std::copy(in, in + w, out + radius);
        std::fill(out + radius + w, out + bandWidth, in[w - 1]);
      }
      PixelPacket* row = writes[part]->get(0, ssize_t(y), w, 1);
      f(row, band.data(), bandWidth);
      writes[part]->sync();
    }
  };
  std::exception_ptr failure;
  std::mutex failureLock;
  std::vector<std::thread> threads;
  for (size_t part = 1; part < parts; ++part)
    threads.emplace_back([&, part] {
      try {
        work(part);
      } catch (...) {
        std::lock_guard<std::mutex> guard(failureLock);
        if (!failure) failure = std::current_exception();
      }
    });
  try {
    work(0);
  } catch (...) {
    std::lock_guard<std::mutex> guard(failureLock);
    if (!failure) failure = std::current_exception();
  }
  for (std::thread& t : threads) t.join();
  if (failure) std::rethrow_exception(failure);
}

template <size_t N>
void convolve(Magick::Image& image, const std::array<double, N * N>& kernel, double divisor, double bias) {
  const size_t w = image.columns();
  eachNeighbourhood(image, N / 2, [&](PixelPacket* row, const PixelPacket* band, size_t bandWidth) {
    for (size_t x = 0; x < w; ++x) {
      double r = 0, g = 0, b = 0;
      for (size_t ky = 0; ky < N; ++ky)
        for (size_t kx = 0; kx < N; ++kx) {
          const double k = kernel[ky * N + kx];
          const PixelPacket& p = band[ky * bandWidth + x + kx];
          r += k * p.red;
          g += k * p.green;
          b += k * p.blue;
        }
      row[x].red = clampQuantum(r / divisor + bias * kRange);
      row[x].green = clampQuantum(g / divisor + bias * kRange);
      row[x].blue = clampQuantum(b / divisor + bias * kRange);
    }
  });
}

// 3x3 maximum (or minimum) per channel.
void extreme3x3(Magick::Image& image, bool maximum) {
  const size_t w = image.columns();
  eachNeighbourhood(image, 1, [&](PixelPacket* row, const PixelPacket* band, size_t bandWidth) {
    for (size_t x = 0; x < w; ++x)
      for (int ch = 0; ch < 3; ++ch) {
        double v = channelOf(band[x], ch);
        for (size_t ky = 0; ky < 3; ++ky)
          for (size_t kx = 0; kx < 3; ++kx) {
            const double u = channelOf(band[ky * bandWidth + x + kx], ch);
            v = maximum ? std::max(v, u) : std::min(v, u);
          }
        setChannel(row[x], ch, v);
      }
  });
}

// size x size median per channel on 8-bit levels, with a sliding histogram along each row, so a
// large window costs in proportion to its side, not its area.
void median(Magick::Image& image, size_t size) {
  const size_t w = image.columns();
  const size_t radius = size / 2;
  const ssize_t lo = -ssize_t((size - 1) / 2);  // window offsets lo..hi around the pixel
  const size_t rank = (size * size - 1) / 2;
  auto level = [](double q) { return int(std::lround(q * 255.0 / kRange)); };
  eachNeighbourhood(image, radius, [&](PixelPacket* row, const PixelPacket* band, size_t bandWidth) {
    const size_t top = size_t(ssize_t(radius) + lo);
    for (int ch = 0; ch < 3; ++ch) {
      std::array<size_t, 256> histogram{};
      auto column = [&](size_t bx, int delta, int m, size_t& below) {
        for (size_t ky = top; ky < top + size; ++ky) {
          const int v = level(channelOf(band[ky * bandWidth + bx], ch));
          histogram[size_t(v)] += size_t(delta);
          if (v < m) below += size_t(delta);
        }
      };
      int m = 0;
      size_t below = 0;
      for (size_t kx = 0; kx < size; ++kx) column(top + kx, 1, m, below);
      for (size_t x = 0; x < w; ++x) {
        if (x > 0) {
          column(x - 1 + top, -1, m, below);
          column(x - 1 + top + size, 1, m, below);
        }
        while (below > rank) below -= histogram[size_t(--m)];
        while (below + histogram[size_t(m)] <= rank) below += histogram[size_t(m++)];
        setChannel(row[x], ch, m * (kRange / 255.0));
      }
    }
  });
}

void contour(Magick::Image& image) {
  Magick::Image low = image;
  extreme3x3(image, true);
  extreme3x3(low, false);
  const size_t w = image.columns();
  Magick::Pixels lows(low);
  forEachPixel(image,
               [&, lowRow = static_cast<const PixelPacket*>(nullptr)](PixelPacket& p, size_t x, size_t y) mutable {
                 if (x == 0) lowRow = lows.getConst(0, ssize_t(y), w, 1);
                 const PixelPacket& q = lowRow[x];
                 p.red = clampQuantum(kRange - (double(p.red) - q.red));
                 p.green = clampQuantum(kRange - (double(p.green) - q.green));
                 p.blue = clampQuantum(kRange - (double(p.blue) - q.blue));
               });
}

void jitter(Magick::Image& image) {
  image.modifyImage();
  image.image()->interpolate = MagickCore::NearestNeighborInterpolatePixel;
  replaceWith(image, [](const MagickCore::Image* in, MagickCore::ExceptionInfo* ex) {
    return MagickCore::SpreadImage(in, 2.0, ex);
  });
}

void splitChannel(Magick::Image& image, MagickCore::ColorspaceType space, Magick::ChannelType channel) {
  image.modifyImage();
  if (space != MagickCore::sRGBColorspace) image.colorSpace(space);
  image.channel(channel);
  // The grey result keeps the channel's values; show them as they are, not converted back.
  image.modifyImage();
  image.image()->colorspace = MagickCore::sRGBColorspace;
}

bool split(Magick::Image& image, int code) {
  struct Split {
    int code;
    MagickCore::ColorspaceType space;
    Magick::ChannelType channel;
  };
  using namespace MagickCore;
  static const Split splits[] = {
      {-5, HSLColorspace, RedChannel},     {-6, HSLColorspace, GreenChannel},     {-7, HSLColorspace, BlueChannel},
      {-8, YUVColorspace, RedChannel},     {-9, YUVColorspace, GreenChannel},     {-10, YUVColorspace, BlueChannel},
      {-11, YIQColorspace, RedChannel},    {-12, YIQColorspace, GreenChannel},    {-13, YIQColorspace, BlueChannel},
      {-14, XYZColorspace, RedChannel},    {-15, XYZColorspace, GreenChannel},    {-16, XYZColorspace, BlueChannel},
      {-17, CMYKColorspace, CyanChannel},  {-18, CMYKColorspace, MagentaChannel}, {-19, CMYKColorspace, YellowChannel},
      {-20, CMYKColorspace, BlackChannel},
  };
  for (const Split& s : splits)
    if (s.code == code) {
      if (image.matte()) {  // the split is of the colours; keep the alpha aside
        Magick::Image alpha = image;
        splitChannel(image, s.space, s.channel);
        image.composite(alpha, 0, 0, Magick::CopyOpacityCompositeOp);
      } else {
        splitChannel(image, s.space, s.channel);
      }
      return true;
    }
  return false;
}

void dither(Magick::Image& image, bool errorDiffusion) {
  const size_t w = image.columns(), h = image.rows();
  std::vector<float> grey(w * h);
  forEachPixel(image, [&](PixelPacket& p, size_t x, size_t y) { grey[y * w + x] = float(luma(p)); });
  static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  forEachPixel(image, [&](PixelPacket& p, size_t x, size_t y) {
    const size_t i = y * w + x;
    const double old = grey[i];
    double level;
    if (errorDiffusion) {
      level = old >= kRange / 2 ? kRange : 0;
      const float error = float(old - level);
      if (x + 1 < w) grey[i + 1] += error * 7 / 16;
      if (y + 1 < h) {
        if (x > 0) grey[i + w - 1] += error * 3 / 16;
        grey[i + w] += error * 5 / 16;
        if (x + 1 < w) grey[i + w + 1] += error * 1 / 16;
      }
    } else {
      level = old > (bayer[y % 4][x % 4] + 0.5) / 16.0 * kRange ? kRange : 0;
    }
    setGrey(p, level);
  });
}

void addNoise(Magick::Image& image, int amount) {
  if (amount <= 0) return;
  std::mt19937 random(20260101u);
  const double spread = std::min(amount, 255) * (kRange / 255.0);
  std::uniform_real_distribution<double> noise(-spread, spread);
  forEachPixel(image, [&](PixelPacket& p, size_t, size_t) {
    p.red = clampQuantum(p.red + noise(random));
    p.green = clampQuantum(p.green + noise(random));
    p.blue = clampQuantum(p.blue + noise(random));
  });
}

// Puts the median of nine values at index 4 (a fixed network of 19 exchanges).
void median9(std::array<double, 9>& p) {
  auto sort2 = [&](int a, int b) {
    if (p[size_t(a)] > p[size_t(b)]) std::swap(p[size_t(a)], p[size_t(b)]);
  };
  sort2(1, 2), sort2(4, 5), sort2(7, 8), sort2(0, 1), sort2(3, 4), sort2(6, 7), sort2(1, 2), sort2(4, 5);
  sort2(7, 8), sort2(0, 3), sort2(5, 8), sort2(4, 7), sort2(3, 6), sort2(1, 4), sort2(2, 5), sort2(4, 7);
  sort2(4, 2), sort2(6, 4), sort2(4, 2);
}

void repair(Magick::Image& image, int passes, int spaceIndex, double tolerance) {
  static const MagickCore::ColorspaceType spaces[] = {MagickCore::sRGBColorspace, MagickCore::HSLColorspace,
                                                      MagickCore::YUVColorspace, MagickCore::YIQColorspace,
                                                      MagickCore::XYZColorspace};
  if (spaceIndex < 0 || spaceIndex > 4) throw std::invalid_argument("colour space");
  passes = std::clamp(passes, 1, 50);
  const double limit = std::clamp(tolerance, 0.0, 1.0) * kRange;
  image.modifyImage();
  const auto space = spaces[spaceIndex];
  if (space != MagickCore::sRGBColorspace) image.colorSpace(space);
  const size_t w = image.columns();
  for (int pass = 0; pass < passes; ++pass) {
    std::atomic<bool> changed = false;
    eachNeighbourhood(image, 1, [&](PixelPacket* row, const PixelPacket* band, size_t bandWidth) {
      for (size_t x = 0; x < w; ++x)
        for (int ch = 0; ch < 3; ++ch) {
          std::array<double, 9> around;
          size_t n = 0;
          for (size_t ky = 0; ky < 3; ++ky)
            for (size_t kx = 0; kx < 3; ++kx) around[n++] = channelOf(band[ky * bandWidth + x + kx], ch);
          const double v = around[4];  // the sample itself, before sorting
          median9(around);
          if (std::abs(v - around[4]) > limit) {
            setChannel(row[x], ch, around[4]);
            changed = true;
          }
        }
    });
    if (!changed) break;
  }
  if (space != MagickCore::sRGBColorspace) image.colorSpace(MagickCore::sRGBColorspace);
}

// Runs the point operation of the call and code, if it is one.
bool pointFilter(Magick::Image& image, FilterCall call, int code, int value = 0, int a = 0, int b = 0, float c = 0) {
  const std::optional<PointOperation> operation = pointOperation(call, code, value, a, b, c);
  if (operation) applyPoint(image, *operation);
  return operation.has_value();
}

}  // namespace

bool applyFilter1(Magick::Image& image, int code) {
  if (pointFilter(image, FilterCall::One, code)) return true;
  if (code <= -5 && code >= -20) return split(image, code);
  switch (code) {
    case 999:
      return true;
    case 2:
      extreme3x3(image, true);
      return true;
    case 3:
      extreme3x3(image, false);
      return true;
    case 4:
      contour(image);
      return true;
    case 5:
      jitter(image);
      return true;
    case 8:
      image.equalize();
      return true;
    case 9:
      image.normalize();
      return true;
    case 10:
      image.autoLevel();
      return true;
    case 11:
      convolve<3>(image, {-1, -1, 0, -1, 0, 1, 0, 1, 1}, 1, 128.0 / 255.0);
      return true;
    case 12:
      convolve<3>(image, {1, 1, 1, 1, 1, 1, 1, 1, 1}, 9, 0);
      return true;
    case 13:
      convolve<3>(image, {1, 2, 1, 2, 4, 2, 1, 2, 1}, 16, 0);
      return true;
    case 14:
      convolve<5>(image, {1, 4, 6, 4, 1, 4, 16, 24, 16, 4, 6, 24, 36, 24, 6, 4, 16, 24, 16, 4, 1, 4, 6, 4, 1}, 256, 0);
      return true;
    case 15:
      convolve<3>(image, {1, 1, 1, 1, 4, 1, 1, 1, 1}, 12, 0);
      return true;
    case 16:
      convolve<3>(image, {0, -1, 0, -1, 5, -1, 0, -1, 0}, 1, 0);
      return true;
    case 17:
      convolve<3>(image, {-1, -1, -1, -1, 8, -1, -1, -1, -1}, 1, 0);
      return true;
    default:
      return false;
  }
}

bool applyFilter2(Magick::Image& image, int code, int value) {
  if (pointFilter(image, FilterCall::Two, code, value)) return true;
  switch (code) {
    case 18:
      dither(image, value != 0);
      return true;
    case 20:
      addNoise(image, value);
      return true;
    case 25:
      if (value >= 2) median(image, size_t(std::min(value, 100)));
      return true;
    default:
      return false;
  }
}

bool applyFilter3(Magick::Image& image, int code, int a, int b, float c) {
  if (!std::isfinite(c)) return false;
  if (pointFilter(image, FilterCall::Three, code, 0, a, b, c)) return true;
  if (code != 28) return false;
  repair(image, a, b, c);
  return true;
}

double meanLevel(const Magick::Image& source) {
  Magick::Image image = source;  // shares the pixels; reading them makes no copy
  const size_t w = image.columns(), h = image.rows();
  Magick::Pixels view(image);
  double sum = 0;
  for (size_t y = 0; y < h; ++y) {
    const PixelPacket* row = view.getConst(0, ssize_t(y), w, 1);
    double rowSum = 0;
    for (size_t x = 0; x < w; ++x) rowSum += luma(row[x]);
    sum += rowSum;
  }
  const double count = double(w) * double(h);
  return count > 0 ? sum / count * (255.0 / kRange) : 0.0;
}

}  // namespace imagelib
