// The panels inside the real main window: its timers drive the watcher, the refresh and the free space.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "app/startup.h"
#include "modal.h"
#include "panels/file_panel.h"
#include "panels/folder_model.h"
#include "panels/panel_pair.h"
#include "program_folder_fixture.h"
#include "reading_denied.h"
#include "shell/main_window.h"
#include "ui/controls.h"
#include "ui/message_window.h"

namespace tulm {
namespace {

class MainWindowPanelsTest : public test::ProgramFolderTest {};

TEST_F(MainWindowPanelsTest, TimersOfTheWindowDriveBothPanels) {
  QDir().mkpath(path("work/sub"));
  Program program;
  MainWindow w(program);
  w.show();
  QCoreApplication::processEvents();
  FilePanel& left = w.panel(1);
  auto* lised = ui::find<QTimer>(&w, "t_lised");
  auto* update = ui::find<QTimer>(&w, "t_update");
  auto* driveSize = ui::find<QTimer>(&w, "t_drive_size");
  ASSERT_TRUE(lised && update && driveSize);
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  EXPECT_FALSE(left.driveSize()->text().isEmpty());  // free space shown at every activation

  left.setRoot(path("work/sub"));
  lised->start(1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return left.upRowShown(); }, 2000));
  EXPECT_EQ(left.pathBar()->text(), path("work/sub"));
  EXPECT_EQ(ui::find<QLabel>(&w, "comand_label")->text(), path("work/sub"));
  EXPECT_EQ(ui::color(left.sortBar()->field(SortBar::kName)), w.setup().active_path_color);

  // A file made behind the panel's back shows after a refresh tick; the timer runs again afterwards.
  // The file is made only after the first tick, which takes the count of the new folder.
  QSignalSpy ticks(update, &QTimer::timeout);
  update->start(5);
  ASSERT_TRUE(ticks.wait(2000));
  QFile f(path("work/sub/new.txt"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  ASSERT_TRUE(QTest::qWaitFor([&] { return left.model()->rowOf("new.txt") == 0; }, 2000));
  EXPECT_TRUE(update->isActive());

  driveSize->stop();
  left.listClick();
  EXPECT_TRUE(driveSize->isActive());
}

TEST_F(MainWindowPanelsTest, EnterOnAFolderThatMayNotBeReadSaysSoAndStays) {
  writeFile("data/ver.ver", "5");
  writeFile("work/a.txt", "a");
  ASSERT_TRUE(QDir().mkpath(path("work/locked")));
  std::unique_ptr<RunningProgram> running = startProgram({});
  MainWindow& main = *running->mainWindow;
  main.show();
  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  FilePanel& left = main.panel(1);
  left.setRoot(path("work"));
  // The folder watcher's tick has taken the new folder (and put the cursor on the up row) before the test moves it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return left.upRowShown() && left.model()->rowOf("locked") >= 0; }, 3000));
  left.list()->selectRow(left.model()->rowOf("locked"));
  left.list()->setFocus();
  test::ReadingDenied denied(path("work/locked"));
  QString said;
  {
    test::ModalAction close("TForm2", [&](QWidget* w) {
      said = w->findChild<QLabel*>("mes")->text();
      w->close();
    });
    QTest::keyClick(left.list(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !said.isEmpty(); }, 3000));
  }
  EXPECT_EQ(said, "Permission denied: " + path("work/locked"));
  EXPECT_EQ(left.root(), path("work"));
  ASSERT_GE(left.list()->focusedRow(), 0);
  EXPECT_EQ(left.model()->item(left.list()->focusedRow()).name, "locked");
  EXPECT_EQ(main.focusWidget(), left.list());
}

}  // namespace
}  // namespace tulm
