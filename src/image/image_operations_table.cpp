#include "image/image_operations_table.h"

#include <cstring>

namespace tulm::image {
namespace {

using enum OpCall;

const Submenu kSubmenus[] = {
    {"Histogram1", "Histogram", nullptr},
    {"Filters1", "Filters", nullptr},
    {"Rotate1", "Rotate", nullptr},
    {"SplitToRGB1", "Split To RGB", "Filters1"},
    {"SplitToHSL1", "Split To HSL", "Filters1"},
    {"SplitToYUV1", "Split To YUV", "Filters1"},
    {"SplitToYIQ1", "Split To YIQ", "Filters1"},
    {"SplitToXYZ1", "Split To XYZ", "Filters1"},
    {"SplitToCMYK1", "Split To CMYK", "Filters1"},
};

const Operation kOperations[] = {
    {"RotateRight1", "Rotate Right", "Rotate1", Rotate, 0},
    {"RotateLeft1", "Rotate Left", "Rotate1", Rotate, 1},
    {"Mirror1", "Mirror", "Rotate1", Rotate, 3},
    {"Flip1", "Flip", "Rotate1", Rotate, 4},
    {"Angle1", "Angle", "Rotate1", Rotate, 2, Ask::Value, "Rotate", "Angle [1 .. 359]", 20, 1, 359},
    {"Log1", "Log", "Histogram1", Filter1, 6},
    {"Root1", "Root", "Histogram1", Filter1, 7},
    {"Equalize1", "Equalize", "Histogram1", Filter1, 8},
    {"Normalize1", "Normalize", "Histogram1", Filter1, 9},
    {"Stretch1", "Stretch", "Histogram1", Filter1, 10},
    {"Negative1", "Negative", "Filters1", Filter1, 0},
    {"GrayScale1", "Gray Scale", "Filters1", Filter1, 1},
    {"Dilate1", "Dilate", "Filters1", Filter1, 2},
    {"Erode1", "Erode", "Filters1", Filter1, 3},
    {"Contour1", "Contour", "Filters1", Filter1, 4},
    {"Jitter1", "Jitter", "Filters1", Filter1, 5},
    {"Emboss1", "Emboss", "Filters1", Filter1, 11},
    {"Blur1", "Blur", "Filters1", Filter1, 12},
    {"Gaussian3x31", "Gaussian 3x3", "Filters1", Filter1, 13},
    {"Gaussian5x51", "Gaussian 5x5", "Filters1", Filter1, 14},
    {"Soften1", "Soften", "Filters1", Filter1, 15},
    {"Sharpen1", "Sharpen", "Filters1", Filter1, 16},
    {"Edge1", "Edge", "Filters1", Filter1, 17},
    {"PseudoColors1", "Pseudo Colors", "Filters1", Filter1, -1},
    {"SplitR1", "R", "SplitToRGB1", Filter1, -2},
    {"SplitB1", "B", "SplitToRGB1", Filter1, -3},
    {"SplitG1", "G", "SplitToRGB1", Filter1, -4},
    {"SplitH1", "H", "SplitToHSL1", Filter1, -5},
    {"SplitS1", "S", "SplitToHSL1", Filter1, -6},
    {"SplitL1", "L", "SplitToHSL1", Filter1, -7},
    {"SplitYuvY1", "Y", "SplitToYUV1", Filter1, -8},
    {"SplitU1", "U", "SplitToYUV1", Filter1, -9},
    {"SplitV1", "V", "SplitToYUV1", Filter1, -10},
    {"SplitYiqY1", "Y", "SplitToYIQ1", Filter1, -11},
    {"SplitI1", "I", "SplitToYIQ1", Filter1, -12},
    {"SplitQ1", "Q", "SplitToYIQ1", Filter1, -13},
    {"SplitX1", "X", "SplitToXYZ1", Filter1, -14},
    {"SplitXyzY1", "Y", "SplitToXYZ1", Filter1, -15},
    {"SplitZ1", "Z", "SplitToXYZ1", Filter1, -16},
    {"SplitC1", "C", "SplitToCMYK1", Filter1, -17},
    {"SplitM1", "M", "SplitToCMYK1", Filter1, -18},
    {"SplitCmykY1", "Y", "SplitToCMYK1", Filter1, -19},
    {"SplitK1", "K", "SplitToCMYK1", Filter1, -20},
    {"Dither1", "Dither", "Filters1", Filter2, 18, Ask::Choice, "Dither"},
    {"Threshold1", "Threshold", "Filters1", Filter2, 19, Ask::MeanLevel, "Threshold", "Level [0 .. 255]", 0, 0, 255},
    {"AddNoise1", "Add Noise", "Filters1", Filter2, 20, Ask::Value, "Noise", "Size", 50, 0, 30000},
    {"Lighten1", "Lighten", "Filters1", Filter2, 21, Ask::Value, "Lighten", "Volume [0 .. 255]", 20, 0, 255},
    {"Darken1", "Darken", "Filters1", Filter2, 22, Ask::Value, "Darken", "Volume [0 .. 255]", 20, 0, 255},
    {"MoreContrast1", "More Contrast", "Filters1", Filter2, 23, Ask::Value, "More Contrast", "Volume [0 .. 255]", 10, 0,
     255},
    {"LessContrast1", "Less Contrast", "Filters1", Filter2, 24, Ask::Value, "Less Contrast", "Volume [0 .. 255]", 10, 0,
     255},
    {"Median1", "Median", "Filters1", Filter2, 25, Ask::Value, "Median", "Size [o .. 100]", 3, 0, 100},
    {"Gamma1", "Gamma", "Filters1", Filter2, 26, Ask::Gamma, "Gamma", "Correction [0 .. 255]", 220, 1, 255},
    {"Repair1", "Repair", "Filters1", Filter3, 28, Ask::Repair, "Repair", "Interactions", 2, 1, 50},
    {"Colorize1", "Colorize", "Filters1", Filter3, 29, Ask::Colour, "Colorize"},
};

}  // namespace

std::span<const Operation> imageOperations() { return kOperations; }
std::span<const Submenu> imageSubmenus() { return kSubmenus; }

const Operation* imageOperation(const char* name) {
  for (const Operation& op : kOperations)
    if (std::strcmp(op.name, name) == 0) return &op;
  return nullptr;
}

}  // namespace tulm::image
