// A one-line label that shows a text too long for it cut in the middle.
#include "ui/elided_label.h"

#include <QPainter>
#include <QStyle>

namespace tulm::ui {

void ElidedLabel::setRightMargin(int pixels) {
  rightMargin_ = pixels;
  update();
}

QString ElidedLabel::shownText() const {
  const int room = contentsRect().width() - std::max(indent(), 0) - rightMargin_;
  return fontMetrics().elidedText(text(), Qt::ElideMiddle, std::max(room, 0));
}

void ElidedLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QRect r = contentsRect();
  r.setLeft(r.left() + std::max(indent(), 0));
  r.setRight(r.right() - rightMargin_);
  p.setClipRect(r);
  style()->drawItemText(&p, r, int(alignment()) | Qt::TextSingleLine, palette(), isEnabled(), shownText(),
                        foregroundRole());
}

}  // namespace tulm::ui
