// The arithmetic of the thumbnail strip and the slideshow: tile sizes, scrolling, stepping and the interval.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace tulm::image {

inline constexpr int kTileOffsetLimit = 125;
inline constexpr int kIntervalMin = 1;
inline constexpr int kIntervalMax = 100;
inline constexpr int kDefaultInterval = 5;
inline constexpr int kDefaultLargestSide = 150;

int tileWidth(int showWidth, int offset);
int tileHeight(int tileWidth);
// Rows of tiles in one page of the strip, at least 1.
int pageRows(int showHeight, int tileWidth);

// "+" makes tiles larger (the offset falls), "-" smaller; `big` is the right-button step of 25.
int largerTiles(int offset, bool big);
int smallerTiles(int offset, bool big);

// Entry i is drawn at row i + scroll (scroll <= 0).
bool canScrollDown(int scroll, int count);  // one row: "»"
bool canScrollUp(int scroll);               // one row: "«"
int pageUp(int scroll, int page);
int pageDown(int scroll, int count, int page);

// Stepping with the strip: codes 1 first, 2 last, 3 next, 4 previous.
struct StripStep {
  int entry = 0;
  int scroll = 0;
};
StripStep stepStrip(int code, int current, int count);

// Stepping through the folder without the strip: the listing's names in order (folders left out), whether a name
// is an image file, and the shown name. Empty when nothing is to be shown.
QString stepFolder(const QStringList& names, const std::function<bool(const QString&)>& isImage, const QString& shown,
                   bool forward);

// The slideshow interval in seconds, raised or lowered by one within its limits; an unreadable value becomes 1.
int stepInterval(const QString& shown, int delta);

}  // namespace tulm::image
