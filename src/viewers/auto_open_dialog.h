// The "Auto-open Files" dialog (TForm16): edits the three extension lists and registers entries with the desktop.
#pragma once

#include <QDialog>
#include <array>
#include <memory>

#include "viewers/extension_lists.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QThread;

namespace tulm {

class AutoOpenDialog : public QDialog {
  Q_OBJECT
 public:
  // Loads the three lists from their files; the dialog and its lists live for the whole run.
  explicit AutoOpenDialog(QWidget* parent = nullptr);
  ~AutoOpenDialog() override;

  ExtensionLists& lists() { return lists_; }
  const ExtensionLists& lists() const { return lists_; }

  // The lists as the dialog shows them: `text`, `img`, `musik`.
  QListWidget* listWidget(ListKind kind) const { return listWidgets_[int(kind) - 1]; }

  // Ctrl+F2 / Ctrl+F3 / Ctrl+F4 in a panel: the focused file's extension into the entry field, then the add
  // operation, without showing the dialog; nothing is written to disk.
  void addFromPanel(ListKind kind, const QString& fileName);

  // The buttons, for the keys and menus that reach them.
  void showAddRow(ListKind kind);  // "ADD" under a list
  void okClick();                  // small "ADD" beside the entry field
  void noClick();                  // small "STORNO"
  void deleteSelected(ListKind kind);
  void selectAll(ListKind kind);
  // "REG SELECTED": written on a thread of its own (the desktop's type database may take seconds to update);
  // the buttons wait and the user is told when it is done.
  void registerSelected(ListKind kind);
  bool registering() const { return registering_ != nullptr; }
  void Button3Click();  // "OK"
  void Panel9Click();   // "STORNO"

  // The snapshot taken when the dialog was shown (empty while it is closed).
  QString snapshot(ListKind kind) const { return snapshot_[int(kind) - 1]; }

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int result) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refresh(ListKind kind);
  void refreshAll();
  void hideAddRow();
  void restoreAndClose();
  void registered(int done, const QStringList& failed);
  ListKind kindOf(QObject* list) const;

  ExtensionLists lists_;
  std::array<QListWidget*, 3> listWidgets_{};
  std::array<QString, 3> snapshot_;
  ListKind addTarget_ = ListKind::Text;
  QLineEdit* Edit1_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* no_ = nullptr;
  QLabel* Label4_ = nullptr;
  std::array<QPushButton*, 3> regButtons_{};
  std::unique_ptr<QThread> registering_;
};

}  // namespace tulm
