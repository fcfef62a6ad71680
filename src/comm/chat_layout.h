// The layout both chat windows share: the conversation, the line to write under it with its label, and the
// column of buttons to the conversation's right.
#pragma once

#include <initializer_list>

class QWidget;

namespace tulm::comm {

struct ChatColumn {
  int left;        // the column's left edge
  int below;       // the top below its buttons
  int memoBottom;  // the conversation's bottom edge
};

// Lays out memo, edit (editMargin pixels narrower than the window), label and buttons in window; the window
// places the rest from what this returns.
ChatColumn layOutChat(const QWidget& window, QWidget* memo, QWidget* edit, int editMargin, QWidget* label,
                      std::initializer_list<QWidget*> buttons);

}  // namespace tulm::comm
