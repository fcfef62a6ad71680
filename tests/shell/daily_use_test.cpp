// The main window in daily use: the keyboard stays with the panels, questions leave the window drawn.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTreeView>

#include "app/startup.h"
#include "modal.h"
#include "panels/copy_window.h"
#include "panels/file_panel.h"
#include "program_folder_fixture.h"
#include "shell/main_window.h"
#include "ui/controls.h"
#include "ui/message_window.h"

namespace tulm {
namespace {

class DailyUseTest : public test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    writeFile("data/ver.ver", "5");
  }
};

QStringList nativeChildren(QWidget* window) {
  QStringList names;
  for (QWidget* w : window->findChildren<QWidget*>())
    if (!w->isWindow() && w->testAttribute(Qt::WA_NativeWindow))
      names << w->objectName() + ":" + w->metaObject()->className();
  return names;
}

TEST_F(DailyUseTest, AQuestionOfTheCopyWindowMakesNoNativeChildWindows) {
  std::unique_ptr<RunningProgram> running = startProgram({});
  MainWindow& main = *running->mainWindow;
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  CopyWindow& copy = *running->program.windows().get<CopyWindow>(9);
  MessageWindow& messages = *running->program.windows().get<MessageWindow>(2);
  writeFile("src/a", "a");
  copy.requestCopy(path("src"), {"a"}, path("missing"));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&copy));
  EXPECT_EQ(nativeChildren(&main), QStringList());
  {
    test::ModalAction no("TForm2", [&](QWidget*) { messages.noClick(); });
    copy.yesClick();  // "Create Directory?" No
  }
  EXPECT_EQ(nativeChildren(&main), QStringList());
}

}  // namespace
}  // namespace tulm
