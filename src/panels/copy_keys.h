// Enter and Escape for the file-operation windows: they act when released, their presses are swallowed, and a
// release counts only when its press reached the window (so the key that opened it does not answer it).
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QObject>
#include <QSet>
#include <QWidget>
#include <functional>

namespace tulm {

class CopyKeys : public QObject {
 public:
  CopyKeys(QWidget* window, std::function<void()> onEnter, std::function<void()> onEscape)
      : QObject(window), window_(window), onEnter_(std::move(onEnter)), onEscape_(std::move(onEscape)) {
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != window_) return false;
    auto* k = static_cast<QKeyEvent*>(event);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (!enter && k->key() != Qt::Key_Escape) return false;
    if (event->type() == QEvent::KeyPress) {
      pressed_.insert(k->key());
      return true;
    }
    if (k->isAutoRepeat() || !pressed_.remove(k->key())) return true;
    // The handler may run a long operation that lets messages run; a copy keeps the handler alive meanwhile.
    const auto handler = enter ? onEnter_ : onEscape_;
    if (handler) handler();
    return true;
  }

 private:
  QWidget* window_;
  std::function<void()> onEnter_, onEscape_;
  QSet<int> pressed_;
};

}  // namespace tulm
