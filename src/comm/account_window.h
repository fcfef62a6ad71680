// The account dialog (TForm7): server, port, sign-in type, sender address, account and password.
#pragma once

#include <QDialog>

#include "comm/mail_account.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace tulm {
struct SetupRecord;
namespace ui {
class ConfirmButton;
}
}  // namespace tulm

namespace tulm::comm {

class AccountWindow : public QDialog {
  Q_OBJECT
 public:
  explicit AccountWindow(const SetupRecord& setup, QWidget* parent = nullptr);

  // The values live in the controls while a message is composed; the opener copies them in and back.
  void setAccount(const MailAccount& account);
  MailAccount account() const;

  void applyColors();
  void yesClick();
  void Edit5Change();

 private:
  QLineEdit* Edit1_;  // port
  QLineEdit* Edit2_;  // server
  QLineEdit* Edit3_;  // account
  QLineEdit* Edit4_;  // password
  QLineEdit* Edit5_;  // sender address
  QComboBox* ComboBox1_;
  ui::ConfirmButton* confirm_;
};

}  // namespace tulm::comm
