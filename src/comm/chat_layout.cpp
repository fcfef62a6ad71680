// The chat windows' shared layout.
#include "comm/chat_layout.h"

#include <QWidget>

namespace tulm::comm {

ChatColumn layOutChat(const QWidget& window, QWidget* memo, QWidget* edit, int editMargin, QWidget* label,
                      std::initializer_list<QWidget*> buttons) {
  const int W = window.width(), H = window.height();
  memo->setGeometry(8, 8, qMax(0, W - 120), qMax(0, H - 80));
  const int memoBottom = memo->y() + memo->height();
  const int right = memo->x() + memo->width() + 10;
  edit->setGeometry(8, memoBottom + 20, qMax(0, W - editMargin), edit->sizeHint().height());
  label->setGeometry(8, memoBottom + 6, 100, 14);
  int top = 8;
  for (QWidget* w : buttons) {
    w->setGeometry(right, top, 100, 26);
    top += 30;
  }
  return {right, top, memoBottom};
}

}  // namespace tulm::comm
