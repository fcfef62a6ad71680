#include "shell/splitter_bar.h"

#include <QMouseEvent>

namespace tulm {

Splitter::Splitter(const QString& name, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  setCursor(Qt::SplitHCursor);
  setAutoFillBackground(true);
}

void Splitter::mouseMoveEvent(QMouseEvent* e) {
  if (!(e->buttons() & Qt::LeftButton)) return;
  const int x = int(e->position().x());
  if (x <= 0)
    move(this->x() - 1, y());
  else if (x >= width())
    move(this->x() + 1, y());
  emit dragged(x);
}

void Splitter::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) emit released();
}

}  // namespace tulm
