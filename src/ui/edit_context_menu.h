// The context menu shared by edit fields, combo boxes and memos: Cut, Copy, Paste, Delete, Select All.
#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class QPoint;
class QWidget;

namespace tulm::ui {

class MenuPainter;

// One menu serves every control it is installed on; before it opens, its items are enabled for the control
// under the mouse: Cut, Copy and Delete with a selection, Paste while the clipboard holds text, Select All
// while the control is not empty (Cut, Paste and Delete also need an editable control).
class EditContextMenu : public QObject {
  Q_OBJECT
 public:
  // The menu is drawn by painter (the main window's) with the edit-menu item size.
  explicit EditContextMenu(MenuPainter* painter, QObject* parent = nullptr);
  ~EditContextMenu() override;

  // control: a QLineEdit, an editable QComboBox, a QPlainTextEdit or a QTextEdit.
  void install(QWidget* control);
  // The control shows no context menu at all.
  static void installEmpty(QWidget* control);

  // Enables the items for control and opens the menu at globalPos (what a right click does).
  void popup(QWidget* control, const QPoint& globalPos);
  // Enables the items for control without opening the menu.
  void prepareFor(QWidget* control);

  QMenu* menu() const { return menu_; }
  QAction* cutAction() const { return cut_; }
  QAction* copyAction() const { return copy_; }
  QAction* pasteAction() const { return paste_; }
  QAction* deleteAction() const { return delete_; }
  QAction* selectAllAction() const { return selectAll_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void run(QAction* action);

  QMenu* menu_;
  QAction *cut_, *copy_, *paste_, *delete_, *selectAll_;
  QPointer<QWidget> target_;
};

}  // namespace tulm::ui
