// The e-mail window's openers in the whole program: the "FeedBack" menu entry, the main bar's button and Ctrl+E
// with a panel's selection.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

#include "app/startup.h"
#include "comm/email_window.h"
#include "comm/mail_module.h"
#include "modal.h"
#include "panels/file_panel.h"
#include "panels/folder_list.h"
#include "panels/folder_model.h"
#include "program_folder_fixture.h"
#include "shell/main_window.h"

namespace tulm::comm {
namespace {

class EmailOpenersTest : public test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    writeFile("data/ver.ver", "5");
    running = startProgram({});
    w = running->mainWindow.get();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    email = running->program.windows().get<EmailWindow>(6);
    ASSERT_TRUE(email);
  }
  void TearDown() override {
    running.reset();
    ProgramFolderTest::TearDown();
  }
  // What the window shows while it is up; it is then cancelled.
  struct Shown {
    QString to, subject, body;
    QStringList files;
  };
  std::unique_ptr<test::ModalAction> readAndCancel(Shown& shown) {
    return std::make_unique<test::ModalAction>("TForm6", [&shown, this](QWidget* window) {
      shown.to = window->findChild<QComboBox*>("to")->currentText();
      shown.subject = window->findChild<QLineEdit*>("subject")->text();
      shown.body = window->findChild<QPlainTextEdit*>("Body")->toPlainText();
      auto* list = window->findChild<QListWidget*>("file");
      for (int i = 0; i < list->count(); ++i) shown.files << list->item(i)->text();
      email->noClick();
    });
  }

  std::unique_ptr<RunningProgram> running;
  MainWindow* w = nullptr;
  EmailWindow* email = nullptr;
};

TEST_F(EmailOpenersTest, FeedBackFillsRecipientAndSubjectAndTheMainBarKeepsThem) {
  Shown feedback;
  {
    auto action = readAndCancel(feedback);
    w->findChild<QAction*>("Feed1")->trigger();
  }
  EXPECT_EQ(feedback.to, QString(kFeedbackAddress));
  EXPECT_EQ(feedback.subject, "comment and suggestions");
  EXPECT_EQ(feedback.body, "");

  Shown plain;
  {
    auto action = readAndCancel(plain);
    QTest::mouseClick(w->findChild<QWidget*>("Image1"), Qt::LeftButton);
  }
  EXPECT_EQ(plain.subject, "comment and suggestions");  // the previous use's fields stay
  EXPECT_EQ(plain.to, QString(kFeedbackAddress));
}

TEST_F(EmailOpenersTest, CtrlEInAPanelAttachesTheSelectedFiles) {
  QDir(dir_.path()).mkpath("files/folder");
  for (const char* f : {"files/a.txt", "files/b.txt", "files/c.txt"}) writeFile(f, "x");
  FilePanel& left = w->panel(1);
  left.setRoot(path("files"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return left.model()->rowOf("c.txt") >= 0; }));
  FolderList* list = left.list();
  list->setFocus();
  for (const char* name : {"folder", "a.txt", "b.txt", "c.txt"})
    list->selectionModel()->select(list->model()->index(left.model()->rowOf(name), 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
  Shown shown;
  {
    auto action = readAndCancel(shown);
    QTest::keyClick(list, Qt::Key_E, Qt::ControlModifier);
  }
  EXPECT_EQ(shown.files, QStringList({"a.txt", "b.txt", "c.txt"}));
  EXPECT_TRUE(email->attachments().isEmpty());  // dropped when the window closed
}

}  // namespace
}  // namespace tulm::comm
