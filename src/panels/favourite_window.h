// The "Change Directory Menu" dialog (TForm17): edits the favourite folders, with a copy kept for cancelling.
#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

class QLineEdit;
class QListWidget;

namespace tulm {

struct SetupRecord;
namespace ui {
class CaptionPanel;
}

class FavouriteWindow : public QDialog {
  Q_OBJECT
 public:
  // Reads data/menu.dat.
  explicit FavouriteWindow(const SetupRecord& setup, QWidget* parent = nullptr);

  QStringList folders() const;
  QListWidget* list() const { return text_; }
  QLineEdit* edit() const { return Edit1_; }
  bool addRowShown() const;

  // "Add current dir": the folder goes through the add row, then the dialog shows (a cancel removes it again).
  void Addcurrentdir1Click(const QString& folder);
  // "Configure...".
  void Configure1Click();

  void FormCreate();
  void savevie();
  void Button1Click();  // ADD: opens the add row
  void okClick();       // the add row's ADD
  void noClick();       // the add row's STORNO
  void Panel1Click();   // DEL
  void Panel2Click();   // SEL
  void Panel9Click();   // STORNO: the list as it was, closed
  void Button3Click();  // OK: closed, written
  // The window's close button cancels as STORNO does.
  void reject() override;

 signals:
  // The list was confirmed: the menu follows it.
  void confirmed();

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setFolders(const QStringList& list);
  void addFromEdit();
  void showAddRow(bool on);

  QListWidget* text_;
  QLineEdit* Edit1_;
  ui::CaptionPanel *ok_, *no_;
  QStringList saved_;
};

}  // namespace tulm
