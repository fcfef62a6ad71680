// The main window in daily use: the keyboard stays with the panels, questions leave the window drawn.
#include <gtest/gtest.h>
#include <signal.h>

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTreeView>

#include "app/startup.h"
#include "app/termination_signals.h"
#include "modal.h"
#include "panels/copy_window.h"
#include "panels/file_panel.h"
#include "panels/folder_model.h"
#include "program_folder_fixture.h"
#include "saved_signal_handlers.h"
#include "shell/main_layout.h"
#include "shell/main_window.h"
#include "ui/controls.h"
#include "ui/elided_label.h"
#include "ui/message_window.h"
#include "under_xvfb.h"
#include "viewers/text_file_codec.h"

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

// Clicking a control that takes no text leaves the keys with the list that had them.
TEST_F(DailyUseTest, ClickingAControlWithoutTextKeepsTheKeysWithTheList) {
  for (const char* name : {"a", "b", "c", "d", "e", "f"}) writeFile(QString("work/") + name, name);
  std::unique_ptr<RunningProgram> running = startProgram({});
  MainWindow& main = *running->mainWindow;
  main.show();
  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  FilePanel& left = main.panel(1);
  left.setRoot(path("work"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return left.model()->rowCount() == 6; }, 3000));
  const std::vector<std::pair<const char*, QWidget*>> controls = {
      {"Name", left.sortBar()->field(SortBar::kName)},
      {"Ext", left.sortBar()->field(SortBar::kExt)},
      {"Size", left.sortBar()->field(SortBar::kSize)},
      {"free space", left.driveSize()},
      {"path bar", left.pathBar()},
      {"drive box", left.driveBox()},
      {"other free space", main.panel(2).driveSize()},
      {"open in new window", ui::find(&main, "new_window")},
  };
  for (const auto& [name, control] : controls) {
    SCOPED_TRACE(name);
    ASSERT_NE(control, nullptr);
    QTest::mouseClick(left.list()->viewport(), Qt::LeftButton, {},
                      left.list()->visualRect(left.model()->index(0, 0)).center());
    ASSERT_TRUE(left.list()->hasFocus());
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(2, 2));
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // A click on a sort field may move the focused item to the end.
    const int before = left.list()->focusedRow();
    const bool last = before == left.model()->rowCount() - 1;
    QTest::keyClick(QApplication::focusWidget(), last ? Qt::Key_Up : Qt::Key_Down);
    EXPECT_TRUE(left.list()->hasFocus());
    EXPECT_EQ(left.list()->focusedRow(), last ? before - 1 : before + 1);
  }
}

// A long path in the path bar is cut in the middle, and keeps clear of the up button over the bar's end.
TEST_F(DailyUseTest, ALongPathIsCutInTheMiddleOfThePathBar) {
  const QString deep = "work/a rather long folder name/another long folder name/Ärger über Öfen/last one";
  QDir().mkpath(path(deep));
  std::unique_ptr<RunningProgram> running = startProgram({});
  MainWindow& main = *running->mainWindow;
  main.show();
  FilePanel& left = main.panel(1);
  left.setRoot(path(deep));
  left.listhintClick();
  left.setActive(true);
  left.listClick();
  auto* bar = qobject_cast<ui::ElidedLabel*>(left.pathBar());
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return bar->text() == path(deep); }, 2000));
  const QString shown = bar->shownText();
  EXPECT_TRUE(shown.endsWith("last one")) << shown.toStdString();
  EXPECT_TRUE(shown.startsWith("/")) << shown.toStdString();
  EXPECT_LE(bar->fontMetrics().horizontalAdvance(shown), left.upButton()->x());
}

// A splitter follows the mouse: a drag of 290 pixels moves it 290 pixels, and the share is stored from there.
TEST_F(DailyUseTest, ASplitterFollowsTheMouse) {
  std::unique_ptr<RunningProgram> running = startProgram({});
  MainWindow& main = *running->mainWindow;
  main.show();
  QWidget* splitter = ui::find(&main, "resize1");
  ASSERT_NE(splitter, nullptr);
  const int x0 = splitter->x();
  const QPoint start = splitter->mapToGlobal(QPoint(2, 50));
  QTest::mousePress(splitter, Qt::LeftButton, {}, QPoint(2, 50));
  for (int step = 1; step <= 10; ++step) {
    const QPoint global = start + QPoint(step * 29, 0);
    QMouseEvent move(QEvent::MouseMove, QPointF(splitter->mapFromGlobal(global)), QPointF(global), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(splitter, &move);
  }
  EXPECT_EQ(splitter->x(), x0 + 290);
  EXPECT_EQ(main.panels().view_share, int(leftSplitterShare(x0 + 290, main.panels().window_width)));
  QTest::mouseRelease(splitter, Qt::LeftButton, {}, splitter->mapFromGlobal(start + QPoint(290, 0)));
  EXPECT_EQ(splitter->x(), ui::find(&main, "main")->geometry().right() + 1);
}

// F3 on a 2 GB sparse disk image: its start shows, the window answers keys, and a termination signal still
// runs the closing sequence, which writes the settings.
TEST_F(DailyUseTest, F3OnAHugeSparseFileLeavesTheWindowAnsweringAndClosable) {
  test::SavedSignalHandlers saved;
  writeFile("work/disk.img", {});
  writeFile("work/z.txt", "z");
  QFile image(path("work/disk.img"));
  ASSERT_TRUE(image.resize(qint64(2) << 30));
  std::unique_ptr<RunningProgram> running = startProgram({});
  MainWindow& main = *running->mainWindow;
  main.show();
  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  closeOnTerminationSignals(&main);
  FilePanel& left = main.panel(1);
  left.setRoot(path("work"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return left.upRowShown() && left.model()->rowOf("disk.img") >= 0; }, 3000));
  left.list()->selectRow(left.model()->rowOf("disk.img"));
  left.list()->setFocus();
  QFile::remove(path("data/path.dat"));

  QTest::keyClick(left.list(), Qt::Key_F3);
  auto* memo = ui::find<QPlainTextEdit>(&main, "main_memo");
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return (memo = ui::find<QPlainTextEdit>(&main, "main_memo")) && !memo->toPlainText().isEmpty(); }, 5000));
  EXPECT_EQ(memo->toPlainText().size(), kLongLineTextLimit);
  EXPECT_TRUE(memo->isReadOnly());
  left.list()->setFocus();
  const int row = left.list()->focusedRow();
  QTest::keyClick(left.list(), Qt::Key_Down);
  EXPECT_EQ(left.list()->focusedRow(), row + 1);

  QSignalSpy closing(&main, &MainWindow::closingStarted);
  ASSERT_EQ(::raise(SIGTERM), 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !main.isVisible(); }, 3000));
  EXPECT_EQ(closing.count(), 1);
  EXPECT_TRUE(QFile::exists(path("data/path.dat")));  // written by the closing sequence
}

// Where the X server has the window's client area (Qt's own idea of it may lag behind the window manager).
QRect placeOnScreen(QWidget& window) {
  QProcess info;
  info.start("xwininfo", {"-id", QString::number(window.winId())});
  if (!info.waitForFinished(5000)) return {};
  int x = 0, y = 0, w = 0, h = 0;
  for (const QString& line : QString::fromLocal8Bit(info.readAllStandardOutput()).split('\n')) {
    const QString value = line.section(':', 1).trimmed();
    if (line.contains("Absolute upper-left X")) x = value.toInt();
    if (line.contains("Absolute upper-left Y")) y = value.toInt();
    if (line.trimmed().startsWith("Width:")) w = value.toInt();
    if (line.trimmed().startsWith("Height:")) h = value.toInt();
  }
  return QRect(x, y, w, h);
}

// F12 takes the border off and puts it back: under a window manager the window comes back exactly where it
// was, every time (a window framed anew came back lower by its title bar now and then).
TEST_F(DailyUseTest, F12BackAndForthKeepsThePlaceUnderAWindowManager) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) {
    for (const char* tool : {"openbox", "xwininfo", "xprop"})
      if (QStandardPaths::findExecutable(tool).isEmpty()) GTEST_SKIP() << tool << " is not installed";
    return test::runUnderXvfb("DailyUseTest.F12BackAndForthKeepsThePlaceUnderAWindowManager", "1280x800x24");
  }
  struct WindowManager {
    QProcess process;
    ~WindowManager() {
      process.terminate();
      process.waitForFinished(5000);
    }
  } windowManager;
  windowManager.process.start("openbox", {});
  ASSERT_TRUE(windowManager.process.waitForStarted(5000));
  // The window is shown only once openbox manages the screen: one mapped before would be taken over midway.
  ASSERT_TRUE(QTest::qWaitFor(
      [] {
        QProcess root;
        root.start("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"});
        return root.waitForFinished(5000) && root.readAllStandardOutput().contains("window id");
      },
      10000));
  std::unique_ptr<RunningProgram> running = startProgram({});
  MainWindow& main = *running->mainWindow;
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  ASSERT_TRUE(QTest::qWaitFor([&] { return main.frameGeometry() != main.geometry(); }, 5000))
      << "the window manager did not frame the window";
  FilePanel& left = main.panel(1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return placeOnScreen(main) == main.geometry(); }, 5000));
  const QRect place = placeOnScreen(main);
  // The inside is laid out for the window with its border: the command bar keeps its place and width.
  QWidget* commandBar = ui::find(&main, "bottom");
  const QRect commandBarPlace = commandBar->geometry();
  for (int round = 1; round <= 6; ++round) {
    SCOPED_TRACE(round);
    left.list()->setFocus();
    QTest::keyClick(left.list(), Qt::Key_F12);
    ASSERT_TRUE(main.isFullMode());
    ASSERT_TRUE(QTest::qWaitFor([&] { return placeOnScreen(main).size() != place.size(); }, 5000));
    left.list()->setFocus();
    QTest::keyClick(left.list(), Qt::Key_F12);
    ASSERT_FALSE(main.isFullMode());
    EXPECT_TRUE(QTest::qWaitFor([&] { return placeOnScreen(main) == place; }, 3000))
        << "came back at " << QDebug::toString(placeOnScreen(main)).toStdString() << ", was at "
        << QDebug::toString(place).toStdString() << ", window state " << int(main.windowState());
    EXPECT_TRUE(QTest::qWaitFor([&] { return commandBar->geometry() == commandBarPlace; }, 3000))
        << "the command bar is at " << QDebug::toString(commandBar->geometry()).toStdString() << ", was at "
        << QDebug::toString(commandBarPlace).toStdString();
  }
}

}  // namespace
}  // namespace tulm
