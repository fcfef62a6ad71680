// The account dialog: its controls, the "Account:" rule and Enter to close.
#include "comm/account_window.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "comm/mail_pictures.h"
#include "core/language_table.h"
#include "core/settings_records.h"
#include "ui/confirm_button.h"
#include "ui/controls.h"

namespace tulm::comm {

AccountWindow::AccountWindow(const SetupRecord& setup, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      setup_(setup) {
  setObjectName("TForm7");
  setWindowTitle(builtInTitle(7));
  setFixedSize(281, 300);
  auto label = [this](const char* name, int top) {
    auto* l = new QLabel(builtInText(7, name), this);
    l->setObjectName(name);
    l->setGeometry(10, top, 261, 16);
  };
  auto edit = [this](const char* name, int left, int top, int width) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    e->setGeometry(left, top, width, 22);
    return e;
  };
  label("Label2", 8);
  Edit2_ = edit("Edit2", 10, 25, 261);
  label("Label1", 52);
  Edit1_ = edit("Edit1", 10, 69, 60);
  auto* type = new QLabel(builtInText(7, "Label5"), this);
  type->setObjectName("Label5");
  type->setGeometry(90, 52, 80, 16);
  ComboBox1_ = new QComboBox(this);
  ComboBox1_->setObjectName("ComboBox1");
  for (int i = 0; i < 2; ++i) ComboBox1_->addItem(builtInText(7, "ComboBox1", TextTarget::Item, i));
  ComboBox1_->setGeometry(90, 69, 181, 22);
  label("Label6", 96);
  Edit5_ = edit("Edit5", 10, 113, 261);
  label("Label3", 140);
  Edit3_ = edit("Edit3", 10, 157, 261);
  label("Label4", 184);
  Edit4_ = edit("Edit4", 10, 201, 261);
  Edit4_->setEchoMode(QLineEdit::Password);
  storeNote_ = new QLabel(kRunOnlyNote, this);
  storeNote_->setObjectName("storeNote");
  storeNote_->setWordWrap(true);
  storeNote_->setGeometry(10, 228, 261, kNoteHeight);
  storeNote_->hide();
  connect(Edit5_, &QLineEdit::textChanged, this, &AccountWindow::Edit5Change);

  // Enter closes; Escape is swallowed and keeps the dialog open.
  confirm_ = new ui::ConfirmButton(
      this, setup, {98, 246}, mailPicture(MailPicture::Ok), [this] { yesClick(); }, [] {});
  applyColors();
}

void AccountWindow::setAccount(const MailAccount& a) {
  Edit2_->setText(a.host);
  Edit1_->setText(a.port);
  Edit5_->setText(a.sender);
  Edit3_->setText(a.account);
  Edit4_->setText(a.password);  // and not modified: passwordEdited() tells a typed password from this one
  ComboBox1_->setCurrentIndex(a.auth == 0 ? 0 : 1);
}

MailAccount AccountWindow::account() const {
  MailAccount a;
  a.host = Edit2_->text();
  a.port = Edit1_->text();
  a.auth = ComboBox1_->currentIndex() == 1 ? 1 : 0;
  a.sender = Edit5_->text();
  a.account = Edit3_->text();
  a.password = Edit4_->text();
  return a;
}

bool AccountWindow::passwordEdited() const { return Edit4_->isModified(); }

void AccountWindow::offerPassword(const QString& password) {
  if (!Edit4_->isModified()) Edit4_->setText(password);
}

void AccountWindow::setRunOnlyNote(bool shown) {
  if (storeNote_->isVisibleTo(this) == shown) return;
  // The note takes two lines between the password and the confirm button, which moves down to make room.
  const int extra = shown ? kNoteHeight : -kNoteHeight;
  setFixedSize(width(), height() + extra);
  if (auto* ye = findChild<QWidget*>("ye")) ye->move(ye->x(), ye->y() + extra);
  storeNote_->setVisible(shown);
}

void AccountWindow::applyColors() {
  // The window and its fields take the dialog styles at start; the confirm button's backing is its own.
  confirm_->highlight(false);
  // The dialog styles colour the labels of the design; the note is this dialog's own, in the same colour.
  ui::setFontColor(storeNote_, setup_.drive_size_text_color);
}

void AccountWindow::yesClick() { accept(); }

void AccountWindow::Edit5Change() { Edit3_->setText(accountNameOf(Edit5_->text())); }

}  // namespace tulm::comm
