// Conversion between the stored 0x00BBGGRR colour values and Qt colours; the one place that knows the layout.
#pragma once

#include <QColor>
#include <cstdint>

namespace tulm::ui {

inline QColor toQColor(std::uint32_t bgr) {
  return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

inline std::uint32_t fromQColor(const QColor& c) {
  return std::uint32_t(c.red()) | (std::uint32_t(c.green()) << 8) | (std::uint32_t(c.blue()) << 16);
}

}  // namespace tulm::ui
