// The start as the program runs it: the main window is painted before the other windows are made, and those
// made after the paint get the language and the skin, and their wiring, as if they had been made before it.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QMenu>
#include <QTest>
#include <cstring>
#include <functional>
#include <optional>

#include "app/startup.h"
#include "core/settings_files.h"
#include "core/settings_records.h"
#include "panels/file_panel.h"
#include "panels/panel_pair.h"
#include "program_folder_fixture.h"
#include "shell/main_window.h"
#include "ui/controls.h"

namespace tulm {
namespace {

// What the program looked like at the main window's first paint.
struct FirstPaint : QObject {
  explicit FirstPaint(RunningProgram& running) : running_(running) { running.mainWindow->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen) {
      seen = true;
      windows = running_.program.windows().classNumbers();
      QMenu* menu = running_.mainWindow->findChild<QMenu*>("pm_main");
      optionsEntry = menu->findChild<QAction*>("Options1")->text();
      if (onPaint) onPaint();
    }
    return false;
  }
  RunningProgram& running_;
  bool seen = false;
  std::vector<int> windows;
  QString optionsEntry;
  std::function<void()> onPaint;
};

class WindowsAfterFirstPaintTest : public test::ProgramFolderTest {
 protected:
  void TearDown() override {
    running_.reset();
    ProgramFolderTest::TearDown();
  }
  // A language whose line n reads "L<n>", and the Forest skin's colours and pictures.
  void useLanguageAndSkin() {
    installShippedResources();
    QByteArray lines;
    for (int i = 0; i < 600; ++i) lines += "L" + QByteArray::number(i) + "\r\n";
    writeFile("Language/Numbers.lng", lines);
    LangRecord lang = defaultLangRecord();
    setText(lang.language_name, "Numbers");
    setText(lang.skin_name, "Forest");
    writeFile("data/lang.dat", QByteArray(reinterpret_cast<const char*>(&lang), sizeof lang));
    writeFile("data/setup.dat", readFile("Skins/Forest.exs").left(sizeof(SetupRecord)));
  }
  void start() { running_ = startProgram({}, OtherWindows::AfterFirstPaint); }
  bool windowsMade() {
    return QTest::qWaitFor([this] { return running_->program.windows().created(); });
  }
  std::unique_ptr<RunningProgram> running_;
};

TEST_F(WindowsAfterFirstPaintTest, TheFirstPaintComesBeforeTheOtherWindowsWhichFollowWithTheirCommands) {
  start();
  // Only the auto-open lists, which the viewer reads from the start.
  EXPECT_EQ(running_->program.windows().classNumbers(), std::vector<int>{16});
  FirstPaint paint(*running_);
  running_->mainWindow->show();
  ASSERT_TRUE(windowsMade());
  EXPECT_TRUE(paint.seen);
  EXPECT_EQ(paint.windows, std::vector<int>{16});
  const std::vector<int> all = running_->program.windows().classNumbers();
  EXPECT_EQ(all.size(), 21u);
  for (int n : all) EXPECT_EQ(running_->window(n)->parent(), running_->mainWindow.get()) << n;
  // The modules' wiring ran: their commands are there.
  EXPECT_TRUE(running_->program.commands().runForPanel(CommandId::AddImageExt, 1));
}

TEST_F(WindowsAfterFirstPaintTest, WindowsMadeAfterThePaintShowTheLanguageAndTheSkinAsTheMainWindowDid) {
  useLanguageAndSkin();
  const SetupRecord skin = [this] {
    SetupRecord s{};
    const QByteArray bytes = readFile("data/setup.dat");
    std::memcpy(&s, bytes.constData(), sizeof s);
    return s;
  }();
  start();
  FirstPaint paint(*running_);
  running_->mainWindow->show();
  ASSERT_TRUE(windowsMade());
  ASSERT_TRUE(paint.seen);
  // The main window had its language before it was painted.
  EXPECT_EQ(paint.optionsEntry, "L25");
  QWidget* options = running_->window(21);
  QWidget* alarm = running_->window(11);
  EXPECT_EQ(options->windowTitle(), "L25");
  EXPECT_EQ(alarm->windowTitle(), "L9");
  EXPECT_EQ(ui::color(options), skin.frame_color);
  EXPECT_EQ(ui::color(alarm), skin.frame_color);
}

TEST_F(WindowsAfterFirstPaintTest, TheMainWindowLooksTheSameBeforeAndAfterTheOtherWindowsAreMade) {
  useLanguageAndSkin();
  start();
  MainWindow& main = *running_->mainWindow;
  // The tool bar and the viewer, which the windows' modules add their parts to; the panels fill in as their
  // folders are read and are left out.
  auto look = [&main] {
    return std::make_pair(main.findChild<QWidget*>("front")->grab().toImage(),
                          main.findChild<QWidget*>("main")->grab().toImage());
  };
  const auto before = look();
  ASSERT_EQ(running_->program.windows().classNumbers(), std::vector<int>{16});
  // Asking for one has them all made.
  ASSERT_NE(running_->window(2), nullptr);
  ASSERT_TRUE(running_->program.windows().created());
  const auto after = look();
  EXPECT_TRUE(before.first == after.first);
  EXPECT_TRUE(before.second == after.second);
}

TEST_F(WindowsAfterFirstPaintTest, ACommandBeforeThePaintHasTheWindowsMadeFirst) {
  start();
  ASSERT_FALSE(running_->program.windows().created());
  EXPECT_TRUE(running_->program.commands().runForPanel(CommandId::AddImageExt, 1));
  EXPECT_TRUE(running_->program.windows().created());
  EXPECT_EQ(running_->program.windows().classNumbers().size(), 21u);
}

// Reading any image the first time loads every image-format plugin: the first frame reads none (the rows'
// pictures are drawn), and a worker loads the plugins once the other windows exist.
TEST_F(WindowsAfterFirstPaintTest, TheFirstFrameLoadsNoImagePluginTheyFollowTheOtherWindows) {
  const QDir plugins(QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/imageformats");
  if (plugins.entryList({"*.so"}).isEmpty()) GTEST_SKIP() << "no image plugins here";
  auto pluginsMapped = [] {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
  };
  if (pluginsMapped()) GTEST_SKIP() << "an earlier test of this process read an image";
  writeFile("work/a.txt", "a");
  writeFile("work/b/c.txt", "c");
  start();
  running_->program.need<PanelPair>().panel(1)->setRoot(path("work"));
  std::optional<bool> atFrameEnd;
  FirstPaint paint(*running_);
  paint.onPaint = [&] {
    // The frame is complete (every row painted with its picture) when the loop next turns.
    QMetaObject::invokeMethod(
        running_->mainWindow.get(), [&] { atFrameEnd = pluginsMapped(); }, Qt::QueuedConnection);
  };
  running_->mainWindow->show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return atFrameEnd.has_value(); }));
  EXPECT_FALSE(*atFrameEnd);
  ASSERT_TRUE(windowsMade());
  EXPECT_TRUE(QTest::qWaitFor(pluginsMapped));
}

}  // namespace
}  // namespace tulm
