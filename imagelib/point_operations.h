// Filters whose result for a pixel depends on that pixel's colour alone, with one set of formulas for
// ImageMagick images and for caller bitmaps worked on directly.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "image_core.h"

namespace imagelib {

enum class FilterCall { One, Two, Three };  // FILTR1, FILTR2, FILTR3

// Red, green and blue on ImageMagick's scale, 0..QuantumRange.
using Colour = std::array<double, 3>;

inline double luma(double r, double g, double b) { return 0.299 * r + 0.587 * g + 0.114 * b; }

struct PointOperation {
  // Set when each colour channel goes through the same level curve alone (given and giving 0..1).
  std::function<double(double)> level;
  // Otherwise the new colour of a pixel from its old one; clipped to the range afterwards.
  std::function<Colour(const Colour&)> colour;
};

// The point operation of a filter call and code with its values; nothing when the code is not one.
std::optional<PointOperation> pointOperation(FilterCall call, int code, int value, int a, int b, float c);

// In place on an image, alpha kept.
void applyPoint(Magick::Image& image, const PointOperation& operation);
// From source into target of the same size (the same pixels make it in place), on every core, alpha
// kept; sets or clears target's IMAGE_BITMAP_HAS_ALPHA. Gives the result the image path would, pixel
// for pixel, as the levels pass through ImageMagick's 16-bit scale the same way.
void applyPoint(const ImageBitmap& source, ImageBitmap& target, const PointOperation& operation);

}  // namespace imagelib
