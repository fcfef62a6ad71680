// The mail password between the account dialog, the secret store and data/lang.dat: an old record's password
// moves to the store, a typed one never reaches the file, and without a store it lasts for the run.
#include "comm/mail_password.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <atomic>
#include <future>
#include <thread>

#include "app/startup.h"
#include "comm/account_window.h"
#include "comm/email_window.h"
#include "core/settings_files.h"
#include "core/settings_records.h"
#include "fake_secret_store.h"
#include "modal.h"
#include "program_folder_fixture.h"
#include "shell/main_window.h"

namespace tulm::comm {
namespace {

constexpr int kPasswordOffset = 1286;
const QByteArray kEmptyField(255, 0);

QByteArray fieldOf(const LangRecord& r) { return QByteArray(r.smtp_password, sizeof r.smtp_password); }

TEST(MailPassword, AnOldRecordsPasswordMovesToTheStoreOnlyWhenOneIsThere) {
  struct Case {
    const char* what;
    QString inRecord;
    bool storeThere;
    QString inStore;  // before
    QString password;
    bool fieldEmptied;
    bool runOnly;
  };
  const Case cases[] = {
      {"old record, store there", "hunter2", true, "", "hunter2", true, false},
      // Blanking it would lose it: it stays until a run finds a store.
      {"old record, no store", "hunter2", false, "", "hunter2", false, true},
      {"old record beats an older stored one", "hunter2", true, "older", "hunter2", true, false},
      // The shipped default in an old record is no secret of the user's: gone at once, the store not asked.
      {"old record with the default", "60917", false, "", "60917", true, false},
      {"new record, store holds one", "", true, "stored", "stored", true, false},
      {"new record, store has none", "", true, "", "60917", true, false},
      {"new record, no store", "", false, "", "60917", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::RecordingSecretStore store;
    if (!c.inStore.isEmpty()) store.put("k", c.inStore);
    store.setAvailable(c.storeThere);
    LangRecord lang = defaultLangRecord();
    setText(lang.smtp_password, c.inRecord);
    {
      MailPassword passwords(store, lang, "k", "60917");
      int changes = 0;
      QObject::connect(&passwords, &MailPassword::changed, [&] { ++changes; });
      passwords.takeFromRecord();
      passwords.need();
      const bool asks = !c.inRecord.isEmpty() && c.inRecord != "60917";
      if (asks || c.inRecord.isEmpty()) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return changes > 0; }));
      }
      ASSERT_TRUE(passwords.ready());
      EXPECT_EQ(passwords.password(), c.password);
      EXPECT_EQ(passwords.runOnly(), c.runOnly);
      EXPECT_EQ(fieldOf(lang) == kEmptyField, c.fieldEmptied);
      if (c.storeThere && asks) {
        EXPECT_EQ(store.secrets().value("k"), c.inRecord);
      }
      if (c.inRecord == "60917") {
        EXPECT_TRUE(store.calls().isEmpty()) << store.calls().join(",").toStdString();
      }
    }
  }
}

// A store that never answers (a bus that never greets) holds its worker: the close waits a few seconds, not for
// the store, and the answer that comes after finds no one.
TEST(MailPassword, TheCloseDoesNotWaitForAStoreThatNeverAnswers) {
  struct HangingStore : platform::SecretStore {
    std::shared_future<void> released;
    std::atomic<bool> asked{false};
    Answer lookup(const QString&) override {
      asked = true;
      released.wait();
      return {Status::Found, QStringLiteral("late"), {}};
    }
    Answer store(const QString&, const QString&, const QString&) override { return {}; }
    Answer remove(const QString&) override { return {}; }
  } store;
  std::promise<void> release;
  store.released = release.get_future().share();
  LangRecord lang = defaultLangRecord();
  auto passwords = std::make_unique<MailPassword>(store, lang, "k", "60917");
  passwords->need();
  ASSERT_TRUE(QTest::qWaitFor([&] { return store.asked.load(); }));
  // A close that waited for the store would be freed only by this, after 9 s.
  std::promise<void> closed;
  std::thread releaser([&release, done = closed.get_future()] {
    done.wait_for(std::chrono::seconds(9));
    release.set_value();
  });
  QElapsedTimer closing;
  closing.start();
  passwords.reset();
  EXPECT_LT(closing.elapsed(), 8000);
  closed.set_value();
  releaser.join();
  QTest::qWait(200);  // the late answer, had it an owner, would arrive now; the worker ends and goes
}

TEST(MailPassword, ATypedPasswordEmptiesTheFieldAndTheDefaultLeavesTheStore) {
  test::RecordingSecretStore store;
  LangRecord lang = defaultLangRecord();
  store.setAvailable(false);
  setText(lang.smtp_password, "old one");
  MailPassword passwords(store, lang, "k", "60917");
  passwords.takeFromRecord();
  ASSERT_TRUE(QTest::qWaitFor([&] { return passwords.runOnly(); }));
  // Even without a store the replaced password is never written again; the typed one lives for the run.
  passwords.set("new one");
  EXPECT_EQ(fieldOf(lang), kEmptyField);
  EXPECT_EQ(passwords.password(), "new one");

  store.setAvailable(true);
  passwords.set("mine");
  // The store has it on the worker; its answer reaches the password's thread after.
  ASSERT_TRUE(QTest::qWaitFor([&] { return store.secrets().value("k") == "mine" && !passwords.runOnly(); }));
  passwords.set("60917");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !store.secrets().contains("k"); }));
  EXPECT_EQ(passwords.password(), "60917");
}

// The whole program with a store of the test's own (or none), its folder holding the shipped defaults.
class MailPasswordInProgramTest : public test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    installShippedResources();
    writeFile("data/ver.ver", "5");
  }
  void start() {
    running = startProgram({});
    w = running->mainWindow.get();
    email = running->program.windows().get<EmailWindow>(6);
    ASSERT_TRUE(email);
  }
  void TearDown() override {
    running.reset();
    ProgramFolderTest::TearDown();
  }
  QString key() const { return mailPasswordKey(dir_.path()); }

  // Opens the e-mail window, then the account dialog inside it; act sees the dialog's password field and note.
  void inAccountDialog(const std::function<void(QLineEdit* password, QLabel* note)>& act) {
    auto* account = email->accountWindow();
    test::ModalAction compose("TForm6", [&](QWidget*) {
      test::ModalAction dialog("TForm7", [&](QWidget* d) {
        auto* password = d->findChild<QLineEdit*>("Edit4");
        // The store answers on its worker; the field and the note follow.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !password->text().isEmpty() || d->findChild<QLabel*>("storeNote")->isVisible(); }));
        act(password, d->findChild<QLabel*>("storeNote"));
        account->yesClick();
      });
      email->imgClick();
      email->noClick();
    });
    email->composeWith({});
  }
  void type(QLineEdit* field, const QString& text) {
    field->selectAll();
    QTest::keyClicks(field, text);
  }

  test::RecordingSecretStore store;
  platform::ScopedService<platform::SecretStore> installed{&store};
  std::unique_ptr<RunningProgram> running;
  MainWindow* w = nullptr;
  EmailWindow* email = nullptr;
};

TEST_F(MailPasswordInProgramTest, ATypedPasswordIsKeptInTheStoreAndNeverInLangDat) {
  start();
  // A start asks the store nothing (and so loads no D-Bus library): only the first use of the account does.
  EXPECT_TRUE(store.calls().isEmpty()) << store.calls().join(",").toStdString();
  QString shown;
  bool noteShown = true;
  inAccountDialog([&](QLineEdit* password, QLabel* note) {
    shown = password->text();
    noteShown = note->isVisible();
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    type(password, "typed secret");
  });
  EXPECT_EQ(shown, "60917");  // the shipped default, as the store has none
  EXPECT_FALSE(noteShown);
  ASSERT_TRUE(QTest::qWaitFor([&] { return store.secrets().value(key()) == "typed secret"; }));
  w->close();
  running.reset();
  EXPECT_EQ(readFile("data/lang.dat").mid(kPasswordOffset, 255), kEmptyField);

  // The next run shows it from the store.
  start();
  inAccountDialog([&](QLineEdit* password, QLabel*) { shown = password->text(); });
  EXPECT_EQ(shown, "typed secret");
}

TEST_F(MailPasswordInProgramTest, AnOldLangDatLosesItsPasswordToTheStoreAtTheFirstStart) {
  LangRecord old = defaultLangRecord();
  setText(old.smtp_password, "from an old version");
  writeFile("data/lang.dat", QByteArray(reinterpret_cast<const char*>(&old), sizeof old));
  start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return fieldOf(running->program.lang()) == kEmptyField; }));
  EXPECT_EQ(store.secrets().value(key()), "from an old version");
  w->close();
  running.reset();
  EXPECT_EQ(readFile("data/lang.dat").mid(kPasswordOffset, 255), kEmptyField);
}

TEST_F(MailPasswordInProgramTest, WithoutAStoreTheTypedPasswordLastsTheRunAndTheDialogSaysSo) {
  store.setAvailable(false);
  start();
  bool noteShown = false;
  QString noteText;
  inAccountDialog([&](QLineEdit* password, QLabel* note) {
    noteShown = note->isVisible();
    noteText = note->text();
    EXPECT_LT(note->geometry().bottom(), note->parentWidget()->findChild<QWidget*>("ye")->y());  // not under OK
    type(password, "only for now");
  });
  EXPECT_TRUE(noteShown);
  EXPECT_EQ(noteText, QString(kRunOnlyNote));
  QString shown;
  inAccountDialog([&](QLineEdit* password, QLabel*) { shown = password->text(); });
  EXPECT_EQ(shown, "only for now");
  w->close();
  running.reset();
  EXPECT_EQ(readFile("data/lang.dat").mid(kPasswordOffset, 255), kEmptyField);
  EXPECT_TRUE(store.secrets().isEmpty());
}

}  // namespace
}  // namespace tulm::comm
