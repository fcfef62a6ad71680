// The mail rules that need no window: message headers, addresses, priority, the account fields, the address
// book, the server address and the files Ctrl+E attaches.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "comm/address_book.h"
#include "comm/mail_account.h"
#include "comm/mail_message.h"
#include "comm/mail_module.h"
#include "comm/smtp_client.h"
#include "core/settings_records.h"

namespace tulm::comm {
namespace {

TEST(MailMessage, PriorityBecomesTheUsualHeadersAndNormalNeedsNone) {
  struct Case {
    int priority;
    QByteArray xPriority, importance;
  };
  for (const Case& c : {Case{0, "1 (Highest)", "high"}, Case{1, "2 (High)", "high"}, Case{2, "", ""},
                        Case{3, "4 (Low)", "low"}, Case{4, "5 (Lowest)", "low"}}) {
    const PriorityHeaders h = priorityHeaders(c.priority);
    EXPECT_EQ(h.xPriority, c.xPriority) << c.priority;
    EXPECT_EQ(h.importance, c.importance) << c.priority;
  }
}

TEST(MailMessage, AddressListsAreSplitAndTheEnvelopeHoldsEveryRecipient) {
  EXPECT_EQ(splitAddresses(" a@b.c, Name <d@e.f> ;g@h.i;; "), QStringList({"a@b.c", "Name <d@e.f>", "g@h.i"}));
  EXPECT_EQ(bareAddress("Name <d@e.f>"), "d@e.f");
  EXPECT_EQ(bareAddress(" plain@x.y "), "plain@x.y");
  MailMessage m;
  m.to = "a@b.c";
  m.cc = "Copy <c@d.e>; f@g.h";
  m.bcc = "hidden@x.y";
  EXPECT_EQ(envelopeRecipients(m), QStringList({"a@b.c", "c@d.e", "f@g.h", "hidden@x.y"}));
}

TEST(MailMessage, HeadersCannotBeSmuggledInAndForeignTextIsEncoded) {
  MailMessage m;
  m.from = "me@x.y";
  m.to = "you@x.y";
  m.bcc = "hidden@x.y";
  m.subject = "Hi\r\nBcc: victim@x.y";
  const QByteArray text = buildMimeMessage(m).bytes;
  EXPECT_FALSE(text.contains("\r\nBcc:"));
  EXPECT_FALSE(text.contains("hidden@x.y"));  // blind copies stay in the envelope
  EXPECT_TRUE(text.contains("Subject: Hi  Bcc: victim@x.y\r\n"));
  EXPECT_EQ(headerText("Grüße"), "=?UTF-8?B?" + QString("Grüße").toUtf8().toBase64() + "?=");
}

TEST(MailMessage, AnUnreadableAttachmentIsAnErrorNotAMessage) {
  MailMessage m;
  m.attachments = {"/nonexistent/file.bin"};
  const MimeText mime = buildMimeMessage(m);
  EXPECT_TRUE(mime.bytes.isEmpty());
  EXPECT_TRUE(mime.error.contains("/nonexistent/file.bin"));
}

TEST(SmtpClient, Port465MeansImplicitTls) {
  EXPECT_EQ(smtpUrl("mail.example.org", 465), "smtps://mail.example.org:465");
  EXPECT_EQ(smtpUrl("mail.example.org", 25), "smtp://mail.example.org:25");
  EXPECT_EQ(smtpUrl("mail.example.org", 587), "smtp://mail.example.org:587");
  EXPECT_EQ(smtpUrl("::1", 25), "smtp://[::1]:25");
}

TEST(MailAccount, PortTextsAndTheAccountName) {
  struct Port {
    const char* text;
    int stored;
    bool usable;
  };
  for (const Port& p : {Port{"587", 587, true}, Port{" 25 ", 25, true}, Port{"abc", 25, false}, Port{"", 25, false},
                        Port{"70000", 70000, false}, Port{"0", 0, false}}) {
    EXPECT_EQ(storedPort(p.text), p.stored) << p.text;
    EXPECT_EQ(usablePort(p.text).has_value(), p.usable) << p.text;
  }
  EXPECT_EQ(accountNameOf("jane.doe@example.org"), "jane.doe");
  EXPECT_EQ(accountNameOf("a@b@c"), "a");
  EXPECT_EQ(accountNameOf("no-at-sign"), "");
}

TEST(MailAccount, CopiedInAndBackWholeWithTheRecordLimit) {
  LangRecord record = defaultLangRecord("jane");
  MailAccount a = accountFromRecord(record);
  EXPECT_EQ(a.port, "25");
  EXPECT_EQ(a.auth, 1);
  EXPECT_EQ(a.account, "tcommander");
  a.host = "smtp.example.org";
  a.port = "not a port";
  a.auth = 0;
  a.sender = "jane@example.org";
  a.account = QString(254, QLatin1Char('j'));
  a.password = "secret";
  storeAccount(record, a);
  EXPECT_EQ(text(record.smtp_host), "smtp.example.org");
  EXPECT_EQ(record.smtp_port, 25);
  EXPECT_EQ(record.smtp_auth, 0);
  EXPECT_EQ(text(record.sender_address), "jane@example.org");
  EXPECT_EQ(text(record.smtp_account), a.account);
  // The password goes to the secret store, never into the record.
  EXPECT_EQ(QByteArray(record.smtp_password, sizeof record.smtp_password), QByteArray(sizeof record.smtp_password, 0));
}

TEST(AddressBook, KeepsSortedUniqueAddressesUpTo999) {
  AddressBook book;
  EXPECT_EQ(book.add("zed@x.y"), AddressBook::AddResult::Added);
  EXPECT_EQ(book.add("Adam@x.y"), AddressBook::AddResult::Added);
  EXPECT_EQ(book.add("bob@x.y"), AddressBook::AddResult::Added);
  EXPECT_EQ(book.add("ADAM@X.Y"), AddressBook::AddResult::Known);
  EXPECT_EQ(book.add("nobody"), AddressBook::AddResult::NotAnAddress);
  EXPECT_EQ(book.add("at@nodot"), AddressBook::AddResult::NotAnAddress);
  EXPECT_EQ(book.add("dot.no.at"), AddressBook::AddResult::NotAnAddress);
  EXPECT_EQ(book.addresses(), QStringList({"Adam@x.y", "bob@x.y", "zed@x.y"}));
  for (int i = book.addresses().size(); i < AddressBook::kMaxAddresses; ++i)
    ASSERT_EQ(book.add(QStringLiteral("u%1@x.y").arg(i)), AddressBook::AddResult::Added);
  EXPECT_EQ(book.add("one.more@x.y"), AddressBook::AddResult::Full);
  EXPECT_EQ(book.addresses().size(), 999);
}

TEST(AddressBook, FileRoundTripAndMissingFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("mails.dat");
  AddressBook book;
  book.load(path);
  EXPECT_TRUE(book.addresses().isEmpty());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("carol@x.y\r\nalice@x.y\r\n\r\nbob@x.y\n");
  f.close();
  book.load(path);
  EXPECT_EQ(book.addresses(), QStringList({"alice@x.y", "bob@x.y", "carol@x.y"}));
  ASSERT_TRUE(book.save(path));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "alice@x.y\r\nbob@x.y\r\ncarol@x.y\r\n");
  EXPECT_FALSE(book.save(dir.filePath("no/such/folder/mails.dat")));
}

TEST(MailOpeners, CtrlEAttachesTheSelectedFilesOnlyInPanelOrder) {
  QTemporaryDir dir;
  QDir(dir.path()).mkdir("folder");
  for (const char* name : {"c.txt", "a.txt", "b.txt"}) {
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  EXPECT_EQ(selectedFiles(dir.path(), {"c.txt", "folder", "a.txt", "b.txt", "gone.txt"}),
            QStringList({dir.filePath("c.txt"), dir.filePath("a.txt"), dir.filePath("b.txt")}));
}

}  // namespace
}  // namespace tulm::comm
