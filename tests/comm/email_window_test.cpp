// The e-mail window and the account dialog without a server: address book, "Account:" rule, attachments,
// title, the account stored after closing, and the sends that stop before connecting.
#include "comm/email_window.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>

#include "comm/account_window.h"
#include "core/settings_records.h"
#include "modal.h"
#include "program_folder_fixture.h"

namespace tulm::comm {
namespace {

class EmailWindowTest : public test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    writeFile("data/mails.dat", "zed@x.test\r\n");
    setup = defaultSetupRecord();
    lang = defaultLangRecord("jane");
    setText(lang.sender_address, "jane@x.test");
    main = std::make_unique<QWidget>();
    email = new EmailWindow(setup, lang, main.get());
    account = new AccountWindow(setup, main.get());
    email->setAccountWindow(account);
    email->setErrorReporter([this](const QString&, const QString& text) { reports << text; });
  }
  void TearDown() override {
    main.reset();
    ProgramFolderTest::TearDown();
  }
  template <class T>
  T* in(QWidget* window, const char* name) {
    return window->findChild<T*>(name);
  }
  QComboBox* to() { return in<QComboBox>(email, "to"); }
  void press(QWidget* target, Qt::Key key) {
    QTest::keyPress(target, key);
    QTest::keyRelease(target, key);
  }
  QStringList comboItems() {
    QStringList items;
    for (int i = 0; i < to()->count(); ++i) items << to()->itemText(i);
    return items;
  }

  SetupRecord setup{};
  LangRecord lang{};
  std::unique_ptr<QWidget> main;
  EmailWindow* email = nullptr;
  AccountWindow* account = nullptr;
  QStringList reports;
};

TEST_F(EmailWindowTest, EnterInTheRecipientBoxKeepsNewAddressesInTheSortedBook) {
  email->prepare({});
  email->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(email));
  EXPECT_EQ(comboItems(), QStringList({"zed@x.test"}));  // read when the window was made
  QLineEdit* edit = to()->lineEdit();
  QTest::keyClicks(edit, "amy@x.test");
  press(edit, Qt::Key_Return);
  EXPECT_EQ(comboItems(), QStringList({"amy@x.test", "zed@x.test"}));
  EXPECT_EQ(readFile("data/mails.dat"), "amy@x.test\r\nzed@x.test\r\n");
  press(edit, Qt::Key_Return);  // known: nothing added
  EXPECT_EQ(to()->count(), 2);
  EXPECT_TRUE(email->isVisible());  // Enter answers the box, not the window

  edit->clear();
  QTest::keyClicks(edit, "nobody");
  press(edit, Qt::Key_Return);
  EXPECT_EQ(to()->currentText(), "");
  EXPECT_EQ(to()->count(), 2);

  QDir(path("data")).removeRecursively();  // the book cannot be written: said so
  QTest::keyClicks(edit, "bob@x.test");
  press(edit, Qt::Key_Return);
  ASSERT_EQ(reports.size(), 1);
  EXPECT_TRUE(reports[0].contains("mails.dat"));
}

TEST_F(EmailWindowTest, AccountDialogNamesTheAccountAfterTheSenderAndIgnoresEscape) {
  account->setAccount(accountFromRecord(lang));
  auto* sender = in<QLineEdit>(account, "Edit5");
  auto* name = in<QLineEdit>(account, "Edit3");
  EXPECT_EQ(name->text(), "tcommander");  // copied in after the sender, as the record holds it
  sender->clear();
  QTest::keyClicks(sender, "john.smith@x.test");
  EXPECT_EQ(name->text(), "john.smith");
  sender->setText("no address");
  EXPECT_EQ(name->text(), "");
  EXPECT_EQ(in<QLineEdit>(account, "Edit4")->echoMode(), QLineEdit::Password);

  bool stayedOpen = false;
  test::ModalAction keys("TForm7", [&](QWidget* w) {
    press(sender, Qt::Key_Escape);
    stayedOpen = w->isVisible();
    press(sender, Qt::Key_Return);
  });
  EXPECT_EQ(account->exec(), QDialog::Accepted);
  EXPECT_TRUE(stayedOpen);
}

TEST_F(EmailWindowTest, EscapeClosesTheWindowFromEveryField) {
  // The recipient box is an editable combo box: its line edit has the keyboard, not the box.
  const std::function<QWidget*(QWidget*)> fields[] = {
      [&](QWidget*) -> QWidget* { return to()->lineEdit(); },
      [&](QWidget* w) -> QWidget* { return in<QLineEdit>(w, "subject"); },
      [&](QWidget* w) -> QWidget* { return in<QLineEdit>(w, "cc"); },
      [&](QWidget* w) -> QWidget* { return in<QListWidget>(w, "file"); },
      [&](QWidget* w) -> QWidget* { return in<QPlainTextEdit>(w, "Body"); },
  };
  int n = 0;
  for (const auto& field : fields) {
    bool pressed = false;
    test::ModalAction escape("TForm6", [&](QWidget* w) {
      QWidget* target = field(w);
      target->setFocus();
      press(target, Qt::Key_Escape);
      pressed = true;
    });
    email->composeWith({});
    EXPECT_TRUE(pressed) << n;
    EXPECT_FALSE(email->isVisible()) << n;
    ++n;
  }
}

TEST_F(EmailWindowTest, EscapeDropsTheAttachmentsAndTheAccountIsStillStored) {
  const QString a = path("a.txt"), b = path("b.bin"), c = path("c.log");
  for (const QString& f : {a, b, c}) writeFile(QFileInfo(f).fileName(), "data");
  QStringList shownFiles, afterDelete;
  QString title;
  test::ModalAction edit("TForm6", [&](QWidget* w) {
    title = w->windowTitle();
    auto* list = in<QListWidget>(w, "file");
    for (int i = 0; i < list->count(); ++i) shownFiles << list->item(i)->text();
    list->setCurrentRow(1);
    email->delClick();
    for (int i = 0; i < list->count(); ++i) afterDelete << list->item(i)->text();
    EXPECT_EQ(list->currentRow(), 0);
    in<QLineEdit>(account, "Edit1")->setText("twenty-five");
    in<QLineEdit>(account, "Edit2")->setText("smtp.x.test");
    in<QComboBox>(account, "ComboBox1")->setCurrentIndex(0);
    press(in<QPlainTextEdit>(w, "Body"), Qt::Key_Escape);
  });
  MailDraft draft;
  draft.attachments = {a, b, c};
  EXPECT_EQ(email->composeWith(draft), 0);
  EXPECT_EQ(title, "Send Email : jane@x.test");
  EXPECT_EQ(shownFiles, QStringList({"a.txt", "b.bin", "c.log"}));
  EXPECT_EQ(afterDelete, QStringList({"a.txt", "c.log"}));
  EXPECT_TRUE(email->attachments().isEmpty());
  EXPECT_EQ(in<QListWidget>(email, "file")->count(), 0);
  EXPECT_EQ(lang.smtp_port, 25);
  EXPECT_EQ(text(lang.smtp_host), "smtp.x.test");
  EXPECT_EQ(lang.smtp_auth, 0);

  // Opened again: the title is built anew, the account shows what was stored.
  QString again, port;
  test::ModalAction close("TForm6", [&](QWidget* w) {
    again = w->windowTitle();
    port = in<QLineEdit>(account, "Edit1")->text();
    email->noClick();
  });
  email->composeWith({});
  EXPECT_EQ(again, "Send Email : jane@x.test");
  EXPECT_EQ(port, "25");
}

TEST_F(EmailWindowTest, AddAsksForAFileOnlyWithoutAPendingOne) {
  int asked = 0;
  email->setFilePicker([&] {
    ++asked;
    return asked == 1 ? QString() : path("picked.txt");
  });
  email->setPendingAttachment(path("pending.txt"));
  email->addClick();
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(email->pendingAttachment().isEmpty());
  email->addClick();  // cancelled: nothing attached
  email->addClick();
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(email->attachments(), QStringList({path("pending.txt"), path("picked.txt")}));
}

TEST_F(EmailWindowTest, SendDoesNothingWithoutRecipientAndRefusesANonNumberPort) {
  email->prepare({});
  email->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(email));
  email->yesClick();
  EXPECT_TRUE(reports.isEmpty());
  EXPECT_FALSE(email->sending());
  to()->setEditText("you@x.test");
  in<QLineEdit>(account, "Edit1")->setText("2x5");
  email->yesClick();
  ASSERT_EQ(reports.size(), 1);
  EXPECT_TRUE(reports[0].contains("2x5"));
  EXPECT_FALSE(email->sending());
  EXPECT_TRUE(email->isVisible());
  EXPECT_FALSE(in<QLabel>(email, "Panel1")->isVisible());
}

TEST_F(EmailWindowTest, LayoutFollowsTheWindowSize) {
  email->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(email));
  email->resize(800, 500);
  ASSERT_TRUE(QTest::qWaitFor([&] { return email->width() == 800; }));
  const int W = email->width(), H = email->height();
  QWidget* toBox = to();
  QWidget* body = in<QWidget>(email, "Body");
  QWidget* file = in<QWidget>(email, "file");
  QWidget* n = in<QWidget>(email, "n");
  QWidget* ye = in<QWidget>(email, "ye");
  EXPECT_EQ(toBox->width(), W / 2 - 15);
  EXPECT_EQ(in<QWidget>(email, "subject")->width(), toBox->width() - 34);
  EXPECT_EQ(in<QWidget>(email, "bbc")->width(), toBox->width() - 6);
  EXPECT_EQ(body->width(), W - 12);
  EXPECT_EQ(body->height(), H - body->y() - 63);
  EXPECT_EQ(n->x(), W - n->width() - 12);
  EXPECT_EQ(ye->x(), W - n->width() - ye->width() - 20);
  EXPECT_EQ(ye->y(), body->y() + body->height() + 3);
  EXPECT_EQ(file->x(), toBox->x() + toBox->width() + 3);
  EXPECT_EQ(file->width(), W - toBox->width() - 50);
}

}  // namespace
}  // namespace tulm::comm
