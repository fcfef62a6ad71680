// The keys both chat windows share.
#include "comm/chat_keys.h"

#include <QKeyEvent>

namespace tulm::comm {

bool isEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

bool filterChatKeys(QObject* watched, QEvent* event, const QObject* writeField,
                    const std::function<void(int key)>& writeKeyUp, const std::function<void()>& escape) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
  const int key = static_cast<QKeyEvent*>(event)->key();
  const bool enterOrEscape = isEnterKey(key) || key == Qt::Key_Escape;
  if (event->type() == QEvent::KeyPress) return enterOrEscape;
  if (watched == writeField) {
    writeKeyUp(key);
    return enterOrEscape;
  }
  if (key == Qt::Key_Escape) {
    escape();
    return true;
  }
  return false;
}

}  // namespace tulm::comm
