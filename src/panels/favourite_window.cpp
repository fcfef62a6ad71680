// The favourite folders' dialog: the add row, deleting, selecting, cancelling to the copy, confirming.
#include "panels/favourite_window.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>

#include "core/language_table.h"
#include "core/program_folder.h"
#include "core/settings_records.h"
#include "panels/favourite_folders.h"
#include "ui/caption_panel.h"
#include "ui/controls.h"
#include "ui/dialog_keys.h"

namespace tulm {

FavouriteWindow::FavouriteWindow(const SetupRecord& setup, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName("TForm17");
  setWindowTitle(builtInTitle(17));
  setFixedSize(360, 292);
  text_ = new QListWidget(this);
  text_->setObjectName("text");
  text_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  text_->setGeometry(8, 8, 280, 210);
  text_->installEventFilter(this);
  auto button = [this](const char* name, const QString& caption, QRect where, void (FavouriteWindow::*click)()) {
    auto* b = new ui::CaptionPanel(name, caption, this);
    b->setGeometry(where);
    connect(b, &ui::CaptionPanel::clicked, this, click);
    return b;
  };
  button("Button1", "ADD", {296, 8, 56, 24}, &FavouriteWindow::Button1Click);
  button("Panel1", "DEL", {296, 38, 56, 24}, &FavouriteWindow::Panel1Click);
  button("Panel2", "SEL", {296, 68, 56, 24}, &FavouriteWindow::Panel2Click);
  Edit1_ = new QLineEdit(this);
  Edit1_->setObjectName("Edit1");
  Edit1_->setGeometry(8, 226, 200, 22);
  ok_ = button("ok", builtInText(17, "ok"), {214, 225, 56, 24}, &FavouriteWindow::okClick);
  no_ = button("no", "STORNO", {276, 225, 76, 24}, &FavouriteWindow::noClick);
  button("Panel9", "STORNO", {196, 260, 76, 24}, &FavouriteWindow::Panel9Click);
  button("Button3", "OK", {276, 260, 76, 24}, &FavouriteWindow::Button3Click);
  showAddRow(false);
  // Enter adds from the add row, else confirms; Escape closes the add row, else cancels the dialog.
  new ui::DialogKeys(
      this, [this] { Edit1_->hasFocus() ? okClick() : Button3Click(); },
      [this] { Edit1_->hasFocus() ? noClick() : Panel9Click(); });
  FormCreate();
}

void FavouriteWindow::FormCreate() { setFolders(readFavourites(programPath("data/menu.dat"))); }

QStringList FavouriteWindow::folders() const {
  QStringList list;
  for (int i = 0; i < text_->count(); ++i) list << text_->item(i)->text();
  return list;
}

void FavouriteWindow::setFolders(const QStringList& list) {
  text_->clear();
  text_->addItems(list);
}

bool FavouriteWindow::addRowShown() const { return !Edit1_->isHidden(); }

void FavouriteWindow::showAddRow(bool on) {
  for (QWidget* w : {static_cast<QWidget*>(Edit1_), static_cast<QWidget*>(ok_), static_cast<QWidget*>(no_)})
    w->setVisible(on);
}

void FavouriteWindow::addFromEdit() {
  QStringList list = folders();
  if (addFavourite(list, Edit1_->text())) text_->addItem(list.last());
  showAddRow(false);
  Edit1_->clear();
}

void FavouriteWindow::savevie() { saved_ = folders(); }

void FavouriteWindow::Addcurrentdir1Click(const QString& folder) {
  showAddRow(true);
  Edit1_->setText(folder);
  savevie();
  addFromEdit();
  exec();
}

void FavouriteWindow::Configure1Click() {
  savevie();
  exec();
}

void FavouriteWindow::Button1Click() {
  Edit1_->clear();
  showAddRow(true);
  Edit1_->setFocus();
}

void FavouriteWindow::okClick() {
  addFromEdit();
  text_->setFocus();
}

void FavouriteWindow::noClick() {
  showAddRow(false);
  Edit1_->clear();
  text_->setFocus();
}

void FavouriteWindow::Panel1Click() { qDeleteAll(text_->selectedItems()); }

void FavouriteWindow::Panel2Click() {
  text_->selectAll();
  text_->setFocus();
}

void FavouriteWindow::Panel9Click() { reject(); }

void FavouriteWindow::reject() {
  setFolders(saved_);
  ui::setTag(this, 0);
  QDialog::reject();
}

void FavouriteWindow::Button3Click() {
  ui::setTag(this, 1);
  done(1);
  emit confirmed();
  writeFavourites(programPath("data/menu.dat"), folders());
}

void FavouriteWindow::showEvent(QShowEvent* e) {
  if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
  QDialog::showEvent(e);
}

bool FavouriteWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == text_ && event->type() == QEvent::KeyRelease &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    Panel1Click();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace tulm
