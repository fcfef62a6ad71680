// The strip's sizes and steps, kept apart from its widgets.
#include "image/slide_rules.h"

#include <algorithm>
#include <cstdlib>

namespace tulm::image {

int tileWidth(int showWidth, int offset) { return std::clamp((showWidth + 1) / 3 - 2 * offset - 9, 20, 300); }

// A quarter of the width, taken whole, three and a half times.
int tileHeight(int tileWidth) { return int((tileWidth / 4) * 3.5); }

int pageRows(int showHeight, int tileWidth) {
  const double row = (tileWidth / 4) * 3.5;
  return std::max(1, row > 0 ? int(showHeight / row) : 1);
}

int largerTiles(int offset, bool big) {
  if (big) return offset >= -100 ? offset - 25 : offset;
  return offset >= -115 ? offset - 5 : offset;
}

int smallerTiles(int offset, bool big) {
  if (big) return offset <= 100 ? offset + 25 : offset;
  return offset <= 115 ? offset + 5 : offset;
}

bool canScrollDown(int scroll, int count) { return std::abs(scroll - 1) < count; }

bool canScrollUp(int scroll) { return scroll < 0; }

int pageUp(int scroll, int page) { return -page < scroll ? 0 : scroll + page; }

int pageDown(int scroll, int count, int page) { return std::abs(scroll - page) < count ? scroll - page : 1 - count; }

StripStep stepStrip(int code, int current, int count) {
  if (count <= 0) return {};
  switch (code) {
    case 2:
      return {count - 1, 1 - count};
    case 3:
      if (current + 1 < count) return {current + 1, -(current + 1)};
      return {0, 0};
    case 4:
      if (current >= 1) return {current - 1, 1 - current};
      return {count - 1, 1 - count};
    default:
      return {0, 0};
  }
}

QString stepFolder(const QStringList& names, const std::function<bool(const QString&)>& isImage, const QString& shown,
                   bool forward) {
  QString first, last, before;
  bool passed = false;
  for (const QString& name : names) {
    if (!isImage(name)) continue;
    if (first.isEmpty()) first = name;
    last = name;
    if (passed && forward) return name;
    if (name == shown) {
      if (!forward) {
        if (!before.isEmpty()) return before;
        passed = true;  // the first image: the folder's last one, once it is known
        continue;
      }
      passed = true;
    }
    before = name;
  }
  if (forward) return first;  // past the last image (or the shown one is gone): round to the first
  if (!passed || last == shown) return {};
  return last;
}

int stepInterval(const QString& shown, int delta) {
  bool ok = false;
  const int value = shown.trimmed().toInt(&ok);
  if (!ok) return kIntervalMin;
  return std::clamp(value + delta, kIntervalMin, kIntervalMax);
}

}  // namespace tulm::image
