// The account dialog (TForm7): server, port, sign-in type, sender address, account and password.
#pragma once

#include <QDialog>

#include "comm/mail_account.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace tulm {
struct SetupRecord;
}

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

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void highlight(bool onYes);

  const SetupRecord& setup_;
  QLineEdit* Edit1_;  // port
  QLineEdit* Edit2_;  // server
  QLineEdit* Edit3_;  // account
  QLineEdit* Edit4_;  // password
  QLineEdit* Edit5_;  // sender address
  QComboBox* ComboBox1_;
  QWidget* ye_;
  QLabel* yes_;
};

}  // namespace tulm::comm
