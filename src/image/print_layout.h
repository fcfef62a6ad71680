// The arithmetic of the Print Image window that needs no window: the paper types and their sizes, the corrections
// of the percentage and offset boxes, and where the picture goes on the page.
#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>
#include <optional>

namespace tulm::image {

// One entry of the paper box: its name and the real page it stands for.
struct PaperType {
  const char* name;
  QPageSize::PageSizeId size;  // QPageSize::Custom for "pCustom"
};

inline constexpr int kPaperTypeCount = 67;
inline constexpr int kPaperA4 = 8;
inline constexpr int kPaperCustom = 66;

// The paper types in the order of the paper box; the index is the paper type number.
const std::array<PaperType, kPaperTypeCount>& paperTypes();

// The page is measured in pixels of 96 to the inch: a picture printed at its own size is as large as it is on
// a screen of that density.
inline constexpr int kPagePixelsPerInch = 96;

// The page size of paper type `type` in page pixels, turned for landscape. "pCustom", and a number outside
// the list, keep the size of the current page (turned when the orientation asks for it).
QSize paperPixels(int type, bool landscape, QSize current);

// The same page for a printer: the real paper, its orientation and no margins, so that page pixels map onto
// the whole sheet.
QPageLayout pageLayoutOf(int type, bool landscape, QSize current);

enum class PrintSize { Original, Fullsize, CustomPercent };
enum class Alignment {
  LeftTop,
  LeftCenter,
  LeftBottom,
  CenterTop,
  CenterCenter,
  CenterBottom,
  RightTop,
  RightCenter,
  RightBottom
};

struct PrintLayout {
  QSize paper;    // page pixels
  QSize picture;  // the picture's own width and height
  PrintSize size = PrintSize::Original;
  int percent = 25;             // for CustomPercent
  bool offsetPosition = false;  // "Custom ( Left-Top ) %" instead of "Align"
  Alignment align = Alignment::CenterCenter;
  int left = 10, top = 10;  // offsets in percent of the paper
};

// The rectangle the picture is stretched into, in page pixels; it may reach past the paper on any side.
QRect printPlace(const PrintLayout& layout);

// The percentage box read as a number above 0; nothing when the text must become "100".
std::optional<int> percentOf(const QString& text);

// An offset box holds a number above 0 and at most 100; any other text must become "1".
bool offsetAccepted(const QString& text);

}  // namespace tulm::image
