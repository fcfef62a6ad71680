#include "ui/picture.h"

#include <QMouseEvent>

namespace tulm::ui {

Picture::Picture(const QString& name, QWidget* parent) : QLabel(parent) {
  setObjectName(name);
  setMouseTracking(true);
  setAlignment(Qt::AlignCenter);
}

void Picture::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
  QLabel::mouseReleaseEvent(e);
}

void Picture::mouseDoubleClickEvent(QMouseEvent* e) {
  emit doubleClicked();
  QLabel::mouseDoubleClickEvent(e);
}

void Picture::mouseMoveEvent(QMouseEvent* e) {
  emit mouseMoved(e);
  // The move belongs to this picture; passed on, the panel behind it would take it for its own.
  e->accept();
}

}  // namespace tulm::ui
