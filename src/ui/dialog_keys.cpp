#include "ui/dialog_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace tulm::ui {

namespace {

enum Answer { None, Enter, Escape };

Answer answerKey(int key) {
  if (key == Qt::Key_Return || key == Qt::Key_Enter) return Enter;
  if (key == Qt::Key_Escape) return Escape;
  return None;
}

}  // namespace

DialogKeys::DialogKeys(QWidget* dialog, std::function<void()> onEnter, std::function<void()> onEscape,
                       bool swallowAllKeys)
    : QObject(dialog),
      dialog_(dialog),
      onEnter_(std::move(onEnter)),
      onEscape_(std::move(onEscape)),
      swallowAll_(swallowAllKeys) {
  dialog->installEventFilter(this);
  if (dialog->isVisible()) listen(true);
}

DialogKeys::~DialogKeys() { listen(false); }

// Key events go to the focused control, not the dialog, so while the dialog is shown the filter sits on the
// application and picks out what is meant for the dialog's window.
void DialogKeys::listen(bool on) {
  if (on == listening_ || !qApp) return;
  listening_ = on;
  pressed_.clear();
  if (on)
    qApp->installEventFilter(this);
  else
    qApp->removeEventFilter(this);
}

void DialogKeys::letThrough(QWidget* control) {
  if (control && !passed_.contains(control)) passed_.append(control);
}

bool DialogKeys::forDialog(QObject* receiver) const {
  if (!dialog_ || !receiver->isWidgetType()) return false;
  const QWidget* w = static_cast<QWidget*>(receiver);
  if (w != dialog_ && w->window() != dialog_) return false;
  for (const QPointer<QWidget>& passed : passed_)
    if (passed && (passed == w || passed->isAncestorOf(w))) return false;
  return true;
}

bool DialogKeys::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == dialog_ && (type == QEvent::Show || type == QEvent::Hide)) {
    listen(type == QEvent::Show);
    return false;
  }
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) return false;
  if (!forDialog(watched)) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  const Answer answer = answerKey(key->key());
  if (type == QEvent::ShortcutOverride) {
    // Accepting the override keeps shortcuts from firing; the key then arrives as a press, swallowed below.
    if (answer != None || swallowAll_) {
      key->accept();
      return true;
    }
    return false;
  }
  if (type == QEvent::KeyPress) {
    if (answer != None) {
      if (!key->isAutoRepeat()) pressed_.insert(answer);
      return true;
    }
    return swallowAll_;
  }
  // Key release.
  if (answer == None || key->isAutoRepeat()) return answer != None;
  if (!pressed_.remove(answer)) return true;
  const auto& action = answer == Enter ? onEnter_ : onEscape_;
  if (action) action();
  return true;
}

}  // namespace tulm::ui
