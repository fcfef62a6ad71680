#include "core/window_placement.h"

#include <algorithm>

namespace tulm {
namespace {

// The stored numbers may be anything; in 64 bits no sum of two of them overflows.
struct Span {
  qint64 left, top, width, height;
};

qint64 overlap(const Span& a, const QRect& s) {
  const qint64 w = std::min(a.left + a.width, qint64(s.x()) + s.width()) - std::max(a.left, qint64(s.x()));
  const qint64 h = std::min(a.top + a.height, qint64(s.y()) + s.height()) - std::max(a.top, qint64(s.y()));
  return w > 0 && h > 0 ? w * h : 0;
}

// The screen that shows the largest part of the span, or nothing when none shows any.
const QRect* holdingScreen(const Span& a, const QList<QRect>& screens) {
  const QRect* best = nullptr;
  qint64 bestArea = 0;
  for (const QRect& s : screens) {
    const qint64 area = overlap(a, s);
    if (area > bestArea) {
      best = &s;
      bestArea = area;
    }
  }
  return best;
}

QRect fitInto(const Span& a, const QRect& s) {
  const qint64 w = std::min<qint64>(a.width, s.width()), h = std::min<qint64>(a.height, s.height());
  const qint64 left = std::clamp<qint64>(a.left, s.x(), qint64(s.x()) + s.width() - w);
  const qint64 top = std::clamp<qint64>(a.top, s.y(), qint64(s.y()) + s.height() - h);
  return QRect(int(left), int(top), int(w), int(h));
}

}  // namespace

PanelsRecord fitPanelsToScreens(const PanelsRecord& stored, const QList<QRect>& screens, const QRect& design) {
  PanelsRecord r = stored;
  r.view_share = std::clamp(r.view_share, 0, 100);
  r.left_panel_share = std::clamp(r.left_panel_share, 0, 100);
  if (screens.isEmpty() || r.window_width == 0 || r.window_height == 0) return r;

  Span span{r.window_left, r.window_top, r.window_width, r.window_height};
  const QRect* screen = span.width > 0 && span.height > 0 ? holdingScreen(span, screens) : nullptr;
  if (!screen) {
    span = {design.x(), design.y(), design.width(), design.height()};
    screen = holdingScreen(span, screens);
    if (!screen) screen = &screens.front();
  }
  const QRect placed = fitInto(span, *screen);
  r.window_left = placed.x();
  r.window_top = placed.y();
  r.window_width = placed.width();
  r.window_height = placed.height();
  return r;
}

}  // namespace tulm
