#include "shell/shell_pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace tulm {

QPixmap titleButtonPicture(TitleButton which, bool hover) {
  QPixmap pm(15, 13);
  pm.fill(hover ? QColor(250, 195, 5) : QColor(58, 110, 165));
  QPainter p(&pm);
  p.setPen(QPen(hover ? Qt::black : Qt::white, 1.5));
  switch (which) {
    case TitleButton::Close:
      p.drawLine(4, 3, 10, 9);
      p.drawLine(10, 3, 4, 9);
      break;
    case TitleButton::Minimize:
      p.drawRect(4, 8, 6, 1);
      break;
    case TitleButton::Mini:
      p.drawLine(3, 9, 11, 9);
      break;
    case TitleButton::Full:
      p.drawRect(3, 3, 8, 6);
      p.drawLine(3, 4, 11, 4);
      break;
  }
  return pm;
}

QPixmap toolButtonPicture(ToolButton which) {
  QPixmap pm(27, 27);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor ink(255, 236, 198);
  const QColor dim(160, 140, 120);
  p.setPen(QPen(ink, 2));
  switch (which) {
    case ToolButton::Menu:
      for (int y : {8, 13, 18}) p.drawLine(6, y, 21, y);
      break;
    case ToolButton::Email:
      p.drawRect(5, 8, 17, 12);
      p.drawLine(5, 8, 13, 15);
      p.drawLine(22, 8, 13, 15);
      break;
    case ToolButton::ClipboardFull:
    case ToolButton::ClipboardEmpty: {
      const bool full = which == ToolButton::ClipboardFull;
      p.setPen(QPen(full ? ink : dim, 2));
      p.drawRect(7, 6, 13, 16);
      p.fillRect(10, 4, 7, 4, full ? ink : dim);
      if (full)
        for (int y : {12, 15, 18}) p.drawLine(10, y, 17, y);
      break;
    }
    case ToolButton::ComIdle:
    case ToolButton::ComActive:
    case ToolButton::IpxIdle:
    case ToolButton::IpxActive: {
      const bool active = which == ToolButton::ComActive || which == ToolButton::IpxActive;
      const bool com = which == ToolButton::ComIdle || which == ToolButton::ComActive;
      p.setPen(active ? QColor(255, 255, 0) : ink);
      QFont f("DejaVu Sans");
      f.setPixelSize(8);
      f.setBold(true);
      p.setFont(f);
      p.drawText(pm.rect(), Qt::AlignCenter, com ? "COM" : "IPX");
      break;
    }
  }
  return pm;
}

QPixmap trayPicture(int index) {
  QPixmap pm(32, 32);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(58, 110, 165));
  p.setPen(QPen(QColor(44, 82, 124), 2));
  p.drawRoundedRect(2, 4, 28, 24, 4, 4);
  p.fillRect(6, 9, 9, 15, QColor(31, 65, 120));
  p.fillRect(17, 9, 9, 15, QColor(31, 65, 120));
  if (index == 1) {
    QPainterPath play;
    play.moveTo(12, 10);
    play.lineTo(24, 16);
    play.lineTo(12, 22);
    play.closeSubpath();
    p.fillPath(play, QColor(255, 255, 0));
  }
  return pm;
}

}  // namespace tulm
