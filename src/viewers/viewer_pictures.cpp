#include "viewers/viewer_pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace tulm {
namespace {

QPixmap tab(QSize size, QColor face, QColor edge, bool raised) {
  QPixmap pm(size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, 0, size.height());
  g.setColorAt(0, raised ? face.lighter(125) : face);
  g.setColorAt(1, raised ? face : face.darker(115));
  p.setBrush(g);
  p.setPen(QPen(edge, 1.5));
  p.drawRoundedRect(QRectF(1.5, 2.5, size.width() - 3, size.height() - 4), 5, 5);
  return pm;
}

}  // namespace

QPixmap windowButtonPicture(bool image, int look) {
  const QColor base = image ? QColor(0x3b, 0x7d, 0x4f) : QColor(0x3b, 0x5b, 0x8d);
  const QColor face = look == 2 ? base.lighter(150) : look == 1 ? base.lighter(125) : base;
  QPixmap pm = tab(QSize(92, 40), face, base.darker(150), look != 0);
  QPainter p(&pm);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 70));
  if (image) {
    p.drawEllipse(QRectF(6, 6, 7, 7));  // a small sun: a picture window
  } else {
    for (int y = 6; y <= 12; y += 3) p.drawRect(6, y, 9, 1);  // small lines: a text window
  }
  return pm;
}

QPixmap mainButtonPicture(int look) {
  const QColor base(0x6a, 0x4a, 0x8a);
  const QSize size = look == 0 ? QSize(92, 40) : QSize(100, 40);
  const QColor face = look == 0 ? base.lighter(150) : look == 2 ? base.lighter(125) : base;
  QPixmap pm = tab(size, face, base.darker(150), look != 1);
  QPainter p(&pm);
  QFont f("DejaVu Sans", 9);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRect(0, 0, 92, 40), Qt::AlignCenter, "MAIN");
  return pm;
}

QPixmap arrowPicture(bool next, int look) {
  const QColor face = look == 0   ? QColor(0x9a, 0x9a, 0x9a)
                      : look == 2 ? QColor(0x7a, 0x9a, 0xd8)
                                  : QColor(0x5a, 0x6a, 0x8a);
  QPixmap pm = tab(QSize(46, 40), face, face.darker(150), look != 0);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(look == 0 ? QColor(0xd0, 0xd0, 0xd0) : Qt::white);
  QPainterPath arrow;
  if (next) {
    arrow.moveTo(18, 12);
    arrow.lineTo(30, 20);
    arrow.lineTo(18, 28);
  } else {
    arrow.moveTo(28, 12);
    arrow.lineTo(16, 20);
    arrow.lineTo(28, 28);
  }
  arrow.closeSubpath();
  p.drawPath(arrow);
  return pm;
}

QPixmap windowCommandPicture(bool close, bool hover) {
  QPixmap pm(25, 25);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor edge = hover ? QColor(0x20, 0x60, 0xd0) : QColor(0x50, 0x50, 0x50);
  p.setPen(QPen(edge, 1.2));
  p.setBrush(hover ? QColor(0xe8, 0xf0, 0xff) : QColor(0xf0, 0xf0, 0xf0));
  p.drawRoundedRect(QRectF(2.5, 2.5, 20, 20), 3, 3);
  p.setPen(QPen(close ? QColor(0xc0, 0x30, 0x30) : edge, 2));
  if (close) {
    p.drawLine(QPointF(8, 8), QPointF(17, 17));
    p.drawLine(QPointF(17, 8), QPointF(8, 17));
  } else {
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(6.5, 9.5, 9, 8));  // a window ...
    p.drawLine(QPointF(14, 6), QPointF(19, 6));
    p.drawLine(QPointF(19, 6), QPointF(19, 11));  // ... opening out of it
    p.drawLine(QPointF(19, 6), QPointF(13, 12));
  }
  return pm;
}

namespace {

struct TemplateDrawing {
  const char* name;
  QSize size;
  QPixmap (*draw)();
};

const TemplateDrawing kTemplates[8] = {
    {"ntlmain", {100, 40}, [] { return mainButtonPicture(1); }},
    {"atlmain", {100, 40}, [] { return mainButtonPicture(2); }},
    {"nzdroj", {92, 40}, [] { return windowButtonPicture(false, 0); }},
    {"azdroj", {92, 40}, [] { return windowButtonPicture(false, 1); }},
    {"szdroj", {92, 40}, [] { return windowButtonPicture(false, 2); }},
    {"nzdroj1", {92, 40}, [] { return windowButtonPicture(true, 0); }},
    {"azdroj1", {92, 40}, [] { return windowButtonPicture(true, 1); }},
    {"szdroj1", {92, 40}, [] { return windowButtonPicture(true, 2); }},
};

const TemplateDrawing* templateNamed(const char* name) {
  for (const TemplateDrawing& t : kTemplates)
    if (qstrcmp(t.name, name) == 0) return &t;
  return nullptr;
}

}  // namespace

const std::array<const char*, 8>& templatePictureNames() {
  static const std::array<const char*, 8> names = [] {
    std::array<const char*, 8> n{};
    for (std::size_t i = 0; i < n.size(); ++i) n[i] = kTemplates[i].name;
    return n;
  }();
  return names;
}

QSize templatePictureSize(const char* name) {
  const TemplateDrawing* t = templateNamed(name);
  return t ? t->size : QSize();
}

QPixmap builtInTemplatePicture(const char* name) {
  const TemplateDrawing* t = templateNamed(name);
  return t ? t->draw() : QPixmap();
}

}  // namespace tulm
