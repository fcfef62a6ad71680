// A started window that nothing happens to stays idle: its file lists are not drawn again and again.
#include <gtest/gtest.h>

#include <QTest>

#include "app/startup.h"
#include "panels/file_panel.h"
#include "panels/folder_list.h"
#include "program_folder_fixture.h"
#include "shell/main_window.h"

namespace tulm {
namespace {

struct PaintCounter : QObject {
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

class IdleWindowTest : public test::ProgramFolderTest {};

TEST_F(IdleWindowTest, TheListsAreNotRepaintedWhileNothingChanges) {
  writeFile("work/a.txt", "a");
  std::unique_ptr<RunningProgram> running = startProgram({});
  MainWindow& main = *running->mainWindow;
  main.panel(1).setRoot(path("work"));
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  PaintCounter counter;
  main.panel(1).list()->viewport()->installEventFilter(&counter);
  // A window in a loop of its own draws hundreds of times in this while; a resting one a few times at most.
  QTest::qWait(300);
  EXPECT_LT(counter.paints, 5);
}

}  // namespace
}  // namespace tulm
