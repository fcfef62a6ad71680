#include "image/zoom_cursor.h"

#include <QPainter>
#include <QPixmap>

namespace tulm::image {

QCursor zoomCursor() {
  // Drawn here rather than loaded: a lens with a white rim so it shows on dark and light pictures alike.
  QPixmap p(32, 32);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap));
  g.drawLine(19, 19, 29, 29);
  g.drawEllipse(QPointF(12, 12), 9, 9);
  g.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap));
  g.drawLine(19, 19, 29, 29);
  g.setPen(QPen(Qt::black, 2));
  g.setBrush(QColor(200, 225, 255, 140));
  g.drawEllipse(QPointF(12, 12), 9, 9);
  g.drawLine(8, 12, 16, 12);
  g.drawLine(12, 8, 12, 16);
  g.end();
  return QCursor(p, 12, 12);
}

QCursor toolCursor(int tool) {
  if (tool == 1) return zoomCursor();
  if (tool == 2) return QCursor(Qt::SizeAllCursor);
  return QCursor(Qt::ArrowCursor);
}

}  // namespace tulm::image
