// The image menu's operations: menu places, captions, library calls and what their dialogs ask.
#include "image/image_operations_table.h"

#include <cstring>

namespace tulm::image {
namespace {

using enum OpCall;
using M = MessageLine;

const Submenu kSubmenus[] = {
    {"Histogram1", nullptr, nullptr},        {"img_filter", nullptr, nullptr},
    {"img_rotate", nullptr, nullptr},        {"SplitToRBG1", nullptr, "img_filter"},
    {"SplitTo1", nullptr, "img_filter"},     {"SplitToY1", nullptr, "img_filter"},
    {"SplitToYIQ1", nullptr, "img_filter"},  {"SplitToXYZ1", nullptr, "img_filter"},
    {"SplitToCMYK1", nullptr, "img_filter"},
};

const Operation kOperations[] = {
    {"RotateRight1", nullptr, "img_rotate", Rotate, 0},
    {"RotateLeft1", nullptr, "img_rotate", Rotate, 1},
    {"Mirror1", nullptr, "img_rotate", Rotate, 3},
    {"Fli1", nullptr, "img_rotate", Rotate, 4},
    {"Angle1", nullptr, "img_rotate", Rotate, 2, Ask::Value, "Rotate", "Angle [1 .. 359]", 20, 1, 359},
    {"Log1", nullptr, "Histogram1", Filter1, 6},
    {"Root1", nullptr, "Histogram1", Filter1, 7},
    {"Equalize1", nullptr, "Histogram1", Filter1, 8},
    {"Normalize1", nullptr, "Histogram1", Filter1, 9},
    {"Stretch1", nullptr, "Histogram1", Filter1, 10},
    {"Negative1", nullptr, "img_filter", Filter1, 0},
    {"GrayScale1", nullptr, "img_filter", Filter1, 1},
    {"Dilate1", nullptr, "img_filter", Filter1, 2},
    {"Erode1", nullptr, "img_filter", Filter1, 3},
    {"Contour1", nullptr, "img_filter", Filter1, 4},
    {"Jitter1", nullptr, "img_filter", Filter1, 5},
    {"Emboss1", nullptr, "img_filter", Filter1, 11},
    {"Blur1", nullptr, "img_filter", Filter1, 12},
    {"Gaussian3x31", nullptr, "img_filter", Filter1, 13},
    {"Gaussian5x51", nullptr, "img_filter", Filter1, 14},
    {"Soften1", nullptr, "img_filter", Filter1, 15},
    {"Sharpen1", nullptr, "img_filter", Filter1, 16},
    {"Edge1", nullptr, "img_filter", Filter1, 17},
    {"PseudoColors1", nullptr, "img_filter", Filter1, -1},
    {"SplitR1", "R", "SplitToRBG1", Filter1, -2},
    {"SplitB1", "B", "SplitToRBG1", Filter1, -3},
    {"SplitG1", "G", "SplitToRBG1", Filter1, -4},
    {"SplitH1", "H", "SplitTo1", Filter1, -5},
    {"SplitS1", "S", "SplitTo1", Filter1, -6},
    {"SplitL1", "L", "SplitTo1", Filter1, -7},
    {"SplitYuvY1", "Y", "SplitToY1", Filter1, -8},
    {"SplitU1", "U", "SplitToY1", Filter1, -9},
    {"SplitV1", "V", "SplitToY1", Filter1, -10},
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
    {"Dither1", nullptr, "img_filter", Filter2, 18, Ask::Choice, M::Dither},
    {"Threshold1", nullptr, "img_filter", Filter2, 19, Ask::MeanLevel, M::Threshold, M::ThresholdLevel, 0, 0, 255},
    {"AddNoise1", nullptr, "img_filter", Filter2, 20, Ask::Value, M::Noise, M::NoiseSize, 50, 0, 30000},
    {"Lighten1", nullptr, "img_filter", Filter2, 21, Ask::Value, M::Lighten, M::DarkenVolume, 20, 0, 255},
    {"Darken1", nullptr, "img_filter", Filter2, 22, Ask::Value, M::Darken, M::DarkenVolume, 20, 0, 255},
    {"MoreContrast1", nullptr, "img_filter", Filter2, 23, Ask::Value, M::MoreContrast, M::DarkenVolume, 10, 0, 255},
    {"LessContrast1", nullptr, "img_filter", Filter2, 24, Ask::Value, M::LessContrast, M::DarkenVolume, 10, 0, 255},
    {"Median1", nullptr, "img_filter", Filter2, 25, Ask::Value, M::Median, M::MedianSize, 3, 0, 100},
    {"Gama1", nullptr, "img_filter", Filter2, 26, Ask::Gamma, M::Gamma, M::GammaCorrection, 220, 1, 255},
    {"Repair1", nullptr, "img_filter", Filter3, 28, Ask::Repair, M::Repair, M::RepairInteractions, 2, 1, 50},
    {"Colorize1", nullptr, "img_filter", Filter3, 29, Ask::Colour, M::Colorize},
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
