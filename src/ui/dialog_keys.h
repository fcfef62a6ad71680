// The key handling shared by the modal dialogs: Enter and Escape act when released, their presses are swallowed.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <functional>

class QWidget;

namespace tulm::ui {

// Watches every key event meant for a dialog (the dialog or any control inside it) while the dialog is shown.
// Enter (either key) released runs onEnter, Escape released runs onEscape; a release counts only when its
// press reached the dialog, so a key pressed elsewhere (the key that opened the dialog) does not answer it.
// The presses of Enter and Escape never reach the controls or the dialog's own default/cancel handling.
// With swallowAllKeys every key press is swallowed as well (no typing, no shortcuts inside the dialog).
class DialogKeys : public QObject {
  Q_OBJECT
 public:
  DialogKeys(QWidget* dialog, std::function<void()> onEnter, std::function<void()> onEscape,
             bool swallowAllKeys = false);
  ~DialogKeys() override;

  // Keys typed into control (and its children) pass untouched, Enter and Escape included: a multi-line
  // memo wants Enter for its line breaks.
  void letThrough(QWidget* control);

  void setSwallowAllKeys(bool on) { swallowAll_ = on; }
  bool swallowAllKeys() const { return swallowAll_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool forDialog(QObject* receiver) const;
  void listen(bool on);

  QPointer<QWidget> dialog_;
  std::function<void()> onEnter_, onEscape_;
  bool swallowAll_;
  bool listening_ = false;
  QList<QPointer<QWidget>> passed_;
  QSet<int> pressed_;  // Enter and Escape presses seen while shown
};

}  // namespace tulm::ui
