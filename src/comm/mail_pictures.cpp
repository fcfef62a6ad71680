// Draws the mail buttons' pictures: an envelope with an arrow, a cross, a person, a tick.
#include "comm/mail_pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace tulm::comm {

QPixmap mailPicture(MailPicture which) {
  const bool square = which == MailPicture::Account;
  QPixmap pm(square ? 30 : 80, 30);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  switch (which) {
    case MailPicture::Send: {
      p.setPen(QPen(QColor(30, 60, 140), 2));
      p.setBrush(QColor(250, 250, 235));
      p.drawRect(QRectF(22, 7, 28, 17));
      p.drawPolyline(QPolygonF({{22, 7}, {36, 17}, {50, 7}}));
      p.setPen(QPen(QColor(0, 140, 60), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawLine(QPointF(52, 15), QPointF(62, 15));
      p.drawPolyline(QPolygonF({{58, 10}, {63, 15}, {58, 20}}));
      break;
    }
    case MailPicture::Cancel:
      p.setPen(QPen(QColor(190, 30, 30), 4, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(32, 7), QPointF(48, 23));
      p.drawLine(QPointF(48, 7), QPointF(32, 23));
      break;
    case MailPicture::Ok:
      p.setPen(QPen(QColor(0, 140, 60), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawPolyline(QPolygonF({{30, 15}, {37, 23}, {51, 7}}));
      break;
    case MailPicture::Account: {
      p.setPen(QPen(QColor(40, 40, 90), 1.5));
      p.setBrush(QColor(240, 200, 150));
      p.drawEllipse(QPointF(15, 10), 5, 5);
      QPainterPath body;
      body.moveTo(5, 27);
      body.cubicTo(5, 16, 25, 16, 25, 27);
      body.closeSubpath();
      p.setBrush(QColor(60, 100, 180));
      p.drawPath(body);
      break;
    }
  }
  return pm;
}

}  // namespace tulm::comm
