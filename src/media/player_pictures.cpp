// Draws the player toolbar's pictures in the plain dark-line style of the other toolbars.
#include "media/player_pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace tulm::media {
namespace {

const QColor kInk(40, 40, 40);

void triangle(QPainter& g, QPointF a, QPointF b, QPointF c) {
  QPainterPath p;
  p.moveTo(a);
  p.lineTo(b);
  p.lineTo(c);
  p.closeSubpath();
  g.fillPath(p, kInk);
}

// A note head with its stem, standing at x.
void note(QPainter& g, double x, double y) {
  g.setBrush(kInk);
  g.drawEllipse(QPointF(x, y), 2.6, 2.0);
  g.drawLine(QPointF(x + 2.4, y), QPointF(x + 2.4, y - 8));
  g.setBrush(Qt::NoBrush);
}

// An arrow from (x0, y) to (x1, y) with its head at x1.
void arrow(QPainter& g, double x0, double x1, double y) {
  g.drawLine(QPointF(x0, y), QPointF(x1 - 2, y));
  triangle(g, {x1, y}, {x1 - 4, y - 3}, {x1 - 4, y + 3});
}

void loop(QPainter& g, QRectF r) {
  g.drawArc(r, 30 * 16, 300 * 16);
  const QPointF end(r.center().x() + r.width() / 2 * 0.866, r.center().y() - r.height() / 2 * 0.5);
  triangle(g, end + QPointF(0, -3.5), end + QPointF(3.5, 1.5), end + QPointF(-3, 1.5));
}

void padlock(QPainter& g, const QSize& s, bool closed) {
  const double cx = s.width() / 2.0;
  g.drawRect(QRectF(cx - 6, 11, 12, 9));
  const QRectF shackle(cx - 4, 4, 8, 10);
  if (closed) {
    g.drawArc(shackle, 0, 180 * 16);
    g.drawLine(QPointF(cx - 4, 9), QPointF(cx - 4, 11));
    g.drawLine(QPointF(cx + 4, 9), QPointF(cx + 4, 11));
  } else {
    // Lifted and swung open to the right.
    g.drawArc(shackle.translated(3, -2), 0, 180 * 16);
    g.drawLine(QPointF(cx - 1, 7), QPointF(cx - 1, 9));
  }
  g.setBrush(kInk);
  g.drawEllipse(QPointF(cx, 15), 1.3, 1.3);
}

}  // namespace

QPixmap playerPicture(PlayerGlyph glyph, QSize size) {
  QPixmap pm(size);
  pm.fill(Qt::transparent);
  QPainter g(&pm);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(kInk, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  const double w = size.width(), h = size.height(), cx = w / 2, cy = h / 2;
  switch (glyph) {
    case PlayerGlyph::Clock:
      g.drawEllipse(QPointF(cx, cy), 9, 9);
      g.drawLine(QPointF(cx, cy), QPointF(cx, cy - 6));
      g.drawLine(QPointF(cx, cy), QPointF(cx + 4.5, cy + 2));
      for (int i = 0; i < 4; ++i) {
        g.save();
        g.translate(cx, cy);
        g.rotate(90 * i);
        g.drawLine(QPointF(0, -9), QPointF(0, -7.5));
        g.restore();
      }
      break;
    case PlayerGlyph::Speaker: {
      QPainterPath box;
      box.moveTo(cx - 9, cy - 3);
      box.lineTo(cx - 5, cy - 3);
      box.lineTo(cx, cy - 8);
      box.lineTo(cx, cy + 8);
      box.lineTo(cx - 5, cy + 3);
      box.lineTo(cx - 9, cy + 3);
      box.closeSubpath();
      g.fillPath(box, kInk);
      g.drawArc(QRectF(cx - 4, cy - 5, 10, 10), -50 * 16, 100 * 16);
      g.drawArc(QRectF(cx - 6, cy - 9, 18, 18), -50 * 16, 100 * 16);
      break;
    }
    case PlayerGlyph::MenuArrow:
      triangle(g, {cx - 3.5, cy - 1.5}, {cx + 3.5, cy - 1.5}, {cx, cy + 2.5});
      break;
    case PlayerGlyph::Play:
      triangle(g, {cx - 5, cy - 7}, {cx + 7, cy}, {cx - 5, cy + 7});
      break;
    case PlayerGlyph::Pause:
      g.fillRect(QRectF(cx - 6, cy - 7, 4, 14), kInk);
      g.fillRect(QRectF(cx + 2, cy - 7, 4, 14), kInk);
      break;
    case PlayerGlyph::Previous:
      g.fillRect(QRectF(cx - 7, cy - 6, 2.5, 12), kInk);
      triangle(g, {cx + 6, cy - 6}, {cx - 4, cy}, {cx + 6, cy + 6});
      break;
    case PlayerGlyph::Back:
      triangle(g, {cx, cy - 6}, {cx - 8, cy}, {cx, cy + 6});
      triangle(g, {cx + 8, cy - 6}, {cx, cy}, {cx + 8, cy + 6});
      break;
    case PlayerGlyph::Stop:
      g.fillRect(QRectF(cx - 5.5, cy - 5.5, 11, 11), kInk);
      break;
    case PlayerGlyph::Forward:
      triangle(g, {cx - 8, cy - 6}, {cx, cy}, {cx - 8, cy + 6});
      triangle(g, {cx, cy - 6}, {cx + 8, cy}, {cx, cy + 6});
      break;
    case PlayerGlyph::End:
      triangle(g, {cx - 6, cy - 6}, {cx + 4, cy}, {cx - 6, cy + 6});
      g.fillRect(QRectF(cx + 4.5, cy - 6, 2.5, 12), kInk);
      break;
    case PlayerGlyph::Autoplay:  // one track, then the next
      note(g, 5, 18);
      arrow(g, 9, 16, 13);
      note(g, 18, 18);
      break;
    case PlayerGlyph::Autoformat:  // the next track of the same kind
      g.drawRect(QRectF(2.5, 9, 7, 7));
      arrow(g, 11, 16, 12.5);
      g.drawRect(QRectF(16.5, 9, 7, 7));
      g.drawLine(QPointF(4.5, 12.5), QPointF(7.5, 12.5));
      g.drawLine(QPointF(18.5, 12.5), QPointF(21.5, 12.5));
      break;
    case PlayerGlyph::NoPlay:  // one track and a stop
      note(g, 7, 18);
      g.fillRect(QRectF(14, 8, 7, 7), kInk);
      break;
    case PlayerGlyph::RepeatOn:
    case PlayerGlyph::RepeatOff:
      loop(g, QRectF(cx - 7, cy - 6, 14, 12));
      if (glyph == PlayerGlyph::RepeatOff) {
        g.setPen(QPen(QColor(170, 30, 30), 2, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(QPointF(4, h - 4), QPointF(w - 4, 4));
      }
      break;
    case PlayerGlyph::Unlocked:
    case PlayerGlyph::Locked:
      padlock(g, size, glyph == PlayerGlyph::Locked);
      break;
  }
  return pm;
}

}  // namespace tulm::media
