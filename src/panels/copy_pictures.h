// The built-in pictures of the yes and no buttons of the file-operation windows (a skin may replace them).
#pragma once

#include <QPainter>
#include <QPixmap>

namespace tulm {

inline QPixmap copyButtonPicture(bool yes) {
  QPixmap pm(80, 30);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(yes ? QColor(0, 140, 60) : QColor(190, 30, 30), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  if (yes) {
    const QPointF tick[] = {{30, 15}, {37, 23}, {51, 7}};
    p.drawPolyline(tick, 3);
  } else {
    p.drawLine(QPointF(32, 7), QPointF(48, 23));
    p.drawLine(QPointF(48, 7), QPointF(32, 23));
  }
  return pm;
}

}  // namespace tulm
