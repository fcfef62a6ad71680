#include "shell/splitter_bar.h"

#include <QMouseEvent>
#include <algorithm>

namespace tulm {

Splitter::Splitter(const QString& name, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  setCursor(Qt::SplitHCursor);
  setAutoFillBackground(true);
}

void Splitter::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) grabX_ = int(e->position().x());
}

void Splitter::mouseMoveEvent(QMouseEvent* e) {
  if (!(e->buttons() & Qt::LeftButton)) return;
  // The bar follows the mouse, keeping the point where it was taken under it, and stays inside its window.
  const int x = int(e->position().x());
  const int limit = parentWidget() ? parentWidget()->width() - width() : this->x() + x - grabX_;
  const int left = std::clamp(this->x() + x - grabX_, 0, std::max(limit, 0));
  if (left != this->x()) move(left, y());
  emit dragged(x);
}

void Splitter::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) emit released();
}

}  // namespace tulm
