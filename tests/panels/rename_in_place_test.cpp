// Renaming in place: the name typed over the list renames the entry beside itself, never over another one.
#include "panels/rename_in_place.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "app/startup.h"
#include "modal.h"
#include "panels/file_panel.h"
#include "panels/folder_model.h"
#include "program_folder_fixture.h"
#include "shell/main_window.h"
#include "ui/controls.h"
#include "ui/message_window.h"

namespace tulm {
namespace {

class RenameInPlaceTest : public test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    writeFile("data/ver.ver", "5");
    writeFile("work/a.txt", "a");
    writeFile("work/b.txt", "b");
    ASSERT_TRUE(QFile::link(path("work/nowhere"), path("work/dangling")));
  }
  QStringList entries() const {
    return QDir(path("work"))
        .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
  }
};

struct RenameCase {
  const char* newName;
  const char* message;  // "" when renamed or nothing asked
  QStringList after;
};

TEST_F(RenameInPlaceTest, RenamesBesideItselfAndNeverOverAnotherEntry) {
  const RenameCase cases[] = {
      {"", "", {"a.txt", "b.txt", "dangling"}},
      {"a.txt", "", {"a.txt", "b.txt", "dangling"}},
      {"b.txt", "Already exists: b.txt", {"a.txt", "b.txt", "dangling"}},
      {"dangling", "Already exists: dangling", {"a.txt", "b.txt", "dangling"}},
      {"sub/c.txt", "Not a valid name: sub/c.txt", {"a.txt", "b.txt", "dangling"}},
      {"..", "Not a valid name: ..", {"a.txt", "b.txt", "dangling"}},
      {"Ärger ü.txt", "", {"b.txt", "dangling", "Ärger ü.txt"}},
  };
  for (const RenameCase& c : cases) {
    SCOPED_TRACE(c.newName);
    EXPECT_EQ(renameEntry(path("work"), "a.txt", QString::fromUtf8(c.newName)), QString::fromUtf8(c.message));
    EXPECT_EQ(entries(), c.after);
    if (QFile::exists(path("work/Ärger ü.txt"))) QFile::rename(path("work/Ärger ü.txt"), path("work/a.txt"));
  }
  EXPECT_EQ(readFile("work/b.txt"), "b");
  EXPECT_TRUE(renameEntry(path("work"), "gone", "new").endsWith(": gone"));
}

TEST_F(RenameInPlaceTest, ShiftF6EditsTheNameInTheListAndEnterRenames) {
  std::unique_ptr<RunningProgram> running = startProgram({});
  MainWindow& main = *running->mainWindow;
  main.show();
  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  FilePanel& left = main.panel(1);
  left.setRoot(path("work"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return left.model()->rowOf("a.txt") >= 0; }, 3000));
  auto focusOn = [&](const QString& name) {
    left.list()->selectRow(left.model()->rowOf(name));
    left.list()->setFocus();
  };
  auto editor = [&] { return left.list()->findChild<QLineEdit*>("caption_edit"); };

  focusOn("a.txt");
  QTest::keyClick(left.list(), Qt::Key_F6, Qt::ShiftModifier);
  ASSERT_NE(editor(), nullptr);
  EXPECT_TRUE(editor()->hasFocus());
  EXPECT_EQ(editor()->text(), "a.txt");
  EXPECT_EQ(editor()->selectedText(), "a");  // the extension stays
  QTest::keyClicks(editor(), "c");
  QTest::keyClick(editor(), Qt::Key_Return);
  EXPECT_EQ(entries(), QStringList({"b.txt", "c.txt", "dangling"}));
  ASSERT_GE(left.list()->focusedRow(), 0);
  EXPECT_EQ(left.model()->item(left.list()->focusedRow()).name, "c.txt");
  EXPECT_TRUE(left.list()->hasFocus());
  ASSERT_TRUE(QTest::qWaitFor([&] { return editor() == nullptr; }, 1000));

  // Esc leaves the name as it was.
  focusOn("c.txt");
  QTest::keyClick(left.list(), Qt::Key_F6, Qt::ShiftModifier);
  ASSERT_NE(editor(), nullptr);
  QTest::keyClicks(editor(), "zzz");
  // The panel keys do nothing meanwhile: no delete request, no other panel, no Copy window.
  for (Qt::Key key : {Qt::Key_F8, Qt::Key_F5, Qt::Key_Tab, Qt::Key_Space}) QTest::keyClick(editor(), key);
  ASSERT_NE(editor(), nullptr);
  EXPECT_TRUE(editor()->hasFocus());
  EXPECT_FALSE(running->window(9)->isVisible());
  QTest::keyClick(editor(), Qt::Key_Escape);
  EXPECT_EQ(entries(), QStringList({"b.txt", "c.txt", "dangling"}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return editor() == nullptr; }, 1000));

  // A clash is reported and nothing is replaced.
  focusOn("c.txt");
  QTest::keyClick(left.list(), Qt::Key_F6, Qt::ShiftModifier);
  ASSERT_NE(editor(), nullptr);
  editor()->setText("b.txt");
  QString reported;
  {
    test::ModalAction close("TForm2", [&](QWidget* w) {
      reported = static_cast<MessageWindow*>(w)->findChild<QLabel*>("mes")->text();
      w->close();
    });
    QTest::keyClick(editor(), Qt::Key_Return);
  }
  EXPECT_EQ(reported, "Already exists: b.txt");
  EXPECT_EQ(entries(), QStringList({"b.txt", "c.txt", "dangling"}));
  EXPECT_EQ(readFile("work/b.txt"), "b");
}

}  // namespace
}  // namespace tulm
