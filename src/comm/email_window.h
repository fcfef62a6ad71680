// The e-mail window (TForm6): recipient with its address book, subject, copies, body, priority, attachments,
// and the send that runs on the SMTP client's worker behind the wait panel.
#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

#include "comm/address_book.h"
#include "comm/smtp_client.h"
#include "ui/mail_composer.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace tulm {
struct LangRecord;
struct SetupRecord;
}  // namespace tulm

namespace tulm::comm {

class AccountWindow;
class MailPassword;

class EmailWindow : public QDialog, public MailComposer {
  Q_OBJECT
 public:
  EmailWindow(const SetupRecord& setup, LangRecord& lang, QWidget* parent = nullptr);

  void setAccountWindow(AccountWindow* account) { account_ = account; }
  AccountWindow* accountWindow() const { return account_; }
  // Where the account's password comes from and goes to; without one the password field starts empty.
  void setPasswordKeeper(MailPassword* passwords);

  // Every opener ends here: fills the body, copies the account in, shows the window modally and stores the
  // account back into the LangRecord once it closes (whichever way).
  int composeWith(const MailDraft& draft) override;
  // The first half of composeWith, without showing the window.
  void prepare(const MailDraft& draft);
  // The second half: the dialog's account texts into the LangRecord.
  void storeAccountBack();

  // The file the next addClick attaches; empty means the user is asked with the open dialog.
  void setPendingAttachment(const QString& path) { pending_ = path; }
  QString pendingAttachment() const { return pending_; }
  QStringList attachments() const { return attachments_; }
  bool sending() const { return client_->busy(); }

  // How the open dialog and error reports are shown (tests replace them).
  void setFilePicker(std::function<QString()> pick) { pickFile_ = std::move(pick); }
  void setErrorReporter(std::function<void(const QString& caption, const QString& text)> report) {
    report_ = std::move(report);
  }
  // Further trusted certificates for the connection (a test's own authority).
  void setExtraCertificates(const QString& caFile) { caFile_ = caFile; }

  void applyColors();

  void yesClick();
  void noClick();
  void addClick();
  void delClick();
  void imgClick();
  void toKeyDown();

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormResize();
  void SMTPStatus(const QString& text);
  void sendFinished(const SmtpOutcome& outcome);
  void rebuildFileList();
  void highlight(QWidget* hovered);

  const SetupRecord& setup_;
  LangRecord& lang_;
  AccountWindow* account_ = nullptr;
  MailPassword* passwords_ = nullptr;
  AddressBook book_;
  SmtpClient* client_;

  QLabel* text2_;
  QComboBox* to_;
  QLabel* Label1_;
  QLineEdit* subject_;
  QLabel* Label2_;
  QLineEdit* cc_;
  QLabel* Label3_;
  QLineEdit* bbc_;
  QLabel* filea_;
  QListWidget* file_;
  QPushButton* add_;
  QPushButton* del_;
  QPlainTextEdit* Body_;
  QLabel* pr_;
  QComboBox* ComboBox1_;
  QWidget* set_;
  QLabel* img_;
  QWidget* ye_;
  QLabel* yes_;
  QWidget* n_;
  QLabel* no_;
  QLabel* Panel1_;

  QStringList attachments_;
  QString pending_;
  QString waitText_;  // the wait panel's own caption, the status goes below it
  QString caFile_;
  std::function<QString()> pickFile_;
  std::function<void(const QString&, const QString&)> report_;
};

}  // namespace tulm::comm
