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

// The line the dialog shows while no secret store answers.
inline constexpr const char* kRunOnlyNote = "No keyring: the password is kept only until the program closes.";

class AccountWindow : public QDialog {
  Q_OBJECT
 public:
  explicit AccountWindow(const SetupRecord& setup, QWidget* parent = nullptr);

  // The values live in the controls while a message is composed; the opener copies them in and back.
  void setAccount(const MailAccount& account);
  MailAccount account() const;
  // The user typed in the password field since setAccount.
  bool passwordEdited() const;
  // A password that became known while the dialog shows: it fills the field unless the user typed there.
  void offerPassword(const QString& password);
  // Shows or hides the line that says the password is kept only until the program closes (no secret store).
  void setRunOnlyNote(bool shown);

  void applyColors();
  void yesClick();
  void Edit5Change();

 private:
  static constexpr int kNoteHeight = 30;
  const SetupRecord& setup_;
  QLineEdit* Edit1_;  // port
  QLineEdit* Edit2_;  // server
  QLineEdit* Edit3_;  // account
  QLineEdit* Edit4_;  // password
  QLineEdit* Edit5_;  // sender address
  QComboBox* ComboBox1_;
  QLabel* storeNote_;
  ui::ConfirmButton* confirm_;
};

}  // namespace tulm::comm
