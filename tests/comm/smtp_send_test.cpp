// Sending from the e-mail window to a real SMTP server on loopback: what arrives, and what a refusal, a wrong
// password, an unreachable server and an untrusted certificate leave behind.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTcpServer>
#include <QTest>

#include "comm/account_window.h"
#include "comm/email_window.h"
#include "comm/mail_password.h"
#include "core/settings_records.h"
#include "fake_secret_store.h"
#include "program_folder_fixture.h"
#include "smtp_test_server.h"

namespace tulm::comm {
namespace {

class SmtpSendTest : public test::ProgramFolderTest {
 protected:
  static void SetUpTestSuite() { server = new test::SmtpTestServer; }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }

  void SetUp() override {
    ProgramFolderTest::SetUp();
    if (!server->error().isEmpty()) GTEST_SKIP() << server->error().toStdString();
    setup = defaultSetupRecord();
    lang = defaultLangRecord("jane");
    setText(lang.smtp_host, "127.0.0.1");
    lang.smtp_port = server->port();
    lang.smtp_auth = 1;
    setText(lang.sender_address, "Jane <jane@x.test>");
    setText(lang.smtp_account, test::SmtpTestServer::kUser);
    keyring.put(kKey, test::SmtpTestServer::kPassword);
    main = std::make_unique<QWidget>();
    email = new EmailWindow(setup, lang, main.get());
    account = new AccountWindow(setup, main.get());
    email->setAccountWindow(account);
    passwords = std::make_unique<MailPassword>(keyring, lang, kKey, "");
    email->setPasswordKeeper(passwords.get());
    email->setExtraCertificates(server->caFile());
    email->setErrorReporter([this](const QString&, const QString& text) { reports << text; });
  }
  void TearDown() override {
    main.reset();
    passwords.reset();
    ProgramFolderTest::TearDown();
  }

  template <class T>
  T* in(QWidget* window, const char* name) {
    return window->findChild<T*>(name);
  }
  void open(const MailDraft& draft = {}) {
    email->prepare(draft);
    email->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(email));
    // The password comes from the store on its worker.
    ASSERT_TRUE(QTest::qWaitFor([&] { return passwords->ready(); }));
  }
  void setRecipient(const QString& to) { in<QComboBox>(email, "to")->setEditText(to); }
  // Clicks Send; the send runs on the worker, so the window is still up, behind the wait panel.
  void send() {
    QTest::mouseClick(in<QWidget>(email, "yes"), Qt::LeftButton);
    EXPECT_TRUE(email->sending());
    EXPECT_TRUE(in<QLabel>(email, "Panel1")->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !email->sending(); }, 20000));
  }
  // After a failure: reported once, the window open with the message as typed, the wait panel gone.
  void expectReportedAndKept(const QString& part) {
    ASSERT_EQ(reports.size(), 1) << reports.join("|").toStdString();
    EXPECT_TRUE(reports[0].contains(part, Qt::CaseInsensitive)) << reports[0].toStdString();
    EXPECT_TRUE(email->isVisible());
    EXPECT_FALSE(in<QLabel>(email, "Panel1")->isVisible());
  }

  static constexpr const char* kKey = "smtp-password:test";
  static test::SmtpTestServer* server;
  test::RecordingSecretStore keyring;
  std::unique_ptr<MailPassword> passwords;
  SetupRecord setup{};
  LangRecord lang{};
  std::unique_ptr<QWidget> main;
  EmailWindow* email = nullptr;
  AccountWindow* account = nullptr;
  QStringList reports;
};
test::SmtpTestServer* SmtpSendTest::server = nullptr;

TEST_F(SmtpSendTest, AMessageWithTwoAttachmentsArrivesAsComposed) {
  QByteArray binary;
  for (int i = 0; i < 256; ++i) binary.append(char(i));
  writeFile("notes.txt", "plain notes\n");
  writeFile("Grüße.bin", binary);
  MailDraft draft;
  draft.body = "First line\nSecond line, ünïcode";
  draft.attachments = {path("notes.txt"), path("Grüße.bin")};
  open(draft);
  setRecipient("To One <one@x.test>, two@x.test");
  in<QLineEdit>(email, "subject")->setText("Report ✓");
  in<QLineEdit>(email, "cc")->setText("copy@x.test");
  in<QLineEdit>(email, "bbc")->setText("hidden@x.test");
  in<QComboBox>(email, "ComboBox1")->setCurrentIndex(1);  // High
  const int before = server->messageCount();
  send();
  EXPECT_TRUE(reports.isEmpty()) << reports.join("|").toStdString();
  EXPECT_FALSE(email->isVisible());  // sent: the window closed
  EXPECT_EQ(email->result(), 1);
  ASSERT_EQ(server->messageCount(), before + 1);

  const QJsonObject m = server->message(before);
  EXPECT_EQ(m["mail_from"].toString(), "jane@x.test");
  EXPECT_EQ(m["rcpt_tos"].toArray().toVariantList(),
            QVariantList({"one@x.test", "two@x.test", "copy@x.test", "hidden@x.test"}));
  EXPECT_TRUE(m["tls"].toBool());  // STARTTLS was offered, so it was used before signing in
  EXPECT_EQ(m["mechanism"].toString(), "LOGIN");
  const QJsonObject h = m["headers"].toObject();
  EXPECT_EQ(h["From"].toString(), "Jane <jane@x.test>");
  EXPECT_EQ(h["Reply-To"].toString(), "Jane <jane@x.test>");
  EXPECT_EQ(h["To"].toString(), "To One <one@x.test>, two@x.test");
  EXPECT_EQ(h["Cc"].toString(), "copy@x.test");
  EXPECT_FALSE(h.contains("Bcc"));
  EXPECT_EQ(h["Subject"].toString(), "Report ✓");
  EXPECT_EQ(h["X-Priority"].toString(), "2 (High)");
  EXPECT_EQ(h["Importance"].toString(), "high");
  EXPECT_EQ(m["body"].toString().replace("\r\n", "\n").trimmed(), "First line\nSecond line, ünïcode");
  const QJsonArray files = m["attachments"].toArray();
  ASSERT_EQ(files.size(), 2);
  EXPECT_EQ(files[0].toObject()["filename"].toString(), "notes.txt");
  EXPECT_EQ(QByteArray::fromBase64(files[0].toObject()["data"].toString().toLatin1()), "plain notes\n");
  EXPECT_EQ(files[1].toObject()["filename"].toString(), "Grüße.bin");
  EXPECT_EQ(QByteArray::fromBase64(files[1].toObject()["data"].toString().toLatin1()), binary);
}

TEST_F(SmtpSendTest, APasswordTypedInTheAccountDialogGoesToTheStoreAndSignsInTheNextRun) {
  keyring.remove(kKey);
  open();
  auto* typed = in<QLineEdit>(account, "Edit4");
  EXPECT_EQ(typed->text(), "");  // the store has none and this folder ships no default
  typed->selectAll();
  QTest::keyClicks(typed, test::SmtpTestServer::kPassword);
  email->noClick();
  email->storeAccountBack();
  ASSERT_TRUE(QTest::qWaitFor([&] { return keyring.secrets().value(kKey) == test::SmtpTestServer::kPassword; }));
  EXPECT_EQ(QByteArray(lang.smtp_password, sizeof lang.smtp_password), QByteArray(sizeof lang.smtp_password, 0));

  // The next run knows the password from the store alone.
  email->setPasswordKeeper(nullptr);
  passwords = std::make_unique<MailPassword>(keyring, lang, kKey, "");
  email->setPasswordKeeper(passwords.get());
  open();
  email->prepare({});  // a later opening in the same run has it at once, without asking the store again
  EXPECT_EQ(typed->text(), test::SmtpTestServer::kPassword);
  setRecipient("one@x.test");
  const int before = server->messageCount();
  send();
  EXPECT_TRUE(reports.isEmpty()) << reports.join("|").toStdString();
  ASSERT_EQ(server->messageCount(), before + 1);
  EXPECT_EQ(server->message(before)["mechanism"].toString(), "LOGIN");
}

TEST_F(SmtpSendTest, AWrongPasswordIsReportedWithTheServersAnswer) {
  keyring.put(kKey, "wrong");
  writeFile("a.txt", "a");
  MailDraft draft;
  draft.attachments = {path("a.txt")};
  open(draft);
  setRecipient("one@x.test");
  const int before = server->messageCount();
  send();
  expectReportedAndKept("535");
  EXPECT_EQ(email->attachments(), QStringList({path("a.txt")}));
  EXPECT_EQ(in<QComboBox>(email, "to")->currentText(), "one@x.test");
  EXPECT_EQ(server->messageCount(), before);
}

TEST_F(SmtpSendTest, ARejectedRecipientIsReportedWithTheServersAnswer) {
  open();
  setRecipient("reject@x.test");
  const int before = server->messageCount();
  send();
  expectReportedAndKept("550");
  EXPECT_TRUE(reports[0].contains("Recipient address rejected")) << reports[0].toStdString();
  EXPECT_EQ(server->messageCount(), before);
}

TEST_F(SmtpSendTest, AnUnreachableServerReportsTheConnectionError) {
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
  lang.smtp_port = closed.serverPort();
  closed.close();  // nobody listens there now
  open();
  setRecipient("one@x.test");
  send();
  expectReportedAndKept("connect");
}

TEST_F(SmtpSendTest, AServerCertificateNobodyVouchesForIsRefused) {
  email->setExtraCertificates({});
  open();
  setRecipient("one@x.test");
  const int before = server->messageCount();
  send();
  expectReportedAndKept("certificate");
  EXPECT_EQ(server->messageCount(), before);
}

TEST_F(SmtpSendTest, StatusTextsAreTheServersAnswersAndNeverThePassword) {
  SmtpSettings settings;
  settings.host = "127.0.0.1";
  settings.port = server->port();
  settings.login = true;
  settings.user = test::SmtpTestServer::kUser;
  settings.password = test::SmtpTestServer::kPassword;
  settings.caFile = server->caFile();
  MailMessage message;
  message.from = "jane@x.test";
  message.to = "one@x.test";
  QStringList statuses;
  const std::atomic<bool> stop{false};
  const SmtpOutcome outcome = sendOverSmtp(
      settings, message, [&](const QString& text) { statuses << text; }, stop);
  EXPECT_TRUE(outcome.sent) << outcome.error.toStdString();
  const QString all = statuses.join('\n');
  EXPECT_TRUE(all.contains("220 ")) << all.toStdString();  // the greeting
  EXPECT_TRUE(all.contains("235 ")) << all.toStdString();  // signed in
  EXPECT_FALSE(all.contains(test::SmtpTestServer::kPassword));
  EXPECT_FALSE(all.contains(QByteArray(test::SmtpTestServer::kPassword).toBase64()));
}

}  // namespace
}  // namespace tulm::comm
