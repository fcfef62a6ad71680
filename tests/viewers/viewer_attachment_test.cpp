#include "app/viewer_attachment.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include "fake_shell.h"
#include "panels/file_panel.h"
#include "panels/folder_list.h"
#include "panels/folder_model.h"
#include "panels/panel_navigation.h"
#include "panels/panel_pair.h"
#include "program_folder_fixture.h"
#include "shell/main_window.h"
#include "ui/controls.h"
#include "viewers/extension_lists.h"

namespace tulm {
namespace {

class ViewerAttachmentTest : public test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    installShippedResources();
    lists.load();
    window = std::make_unique<MainWindow>(program);
    attachment = attachViewer(*window, lists);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  void TearDown() override {
    attachment.reset();
    window.reset();
    ProgramFolderTest::TearDown();
  }
  ExtensionLists lists;
  Program program;
  std::unique_ptr<MainWindow> window;
  std::unique_ptr<ViewerAttachment> attachment;
  test::ScopedRecordingShell shell;
};

TEST_F(ViewerAttachmentTest, MainWindowRequestsReachTheEngineAndTheCaptionLocatesTheFileInThePanel) {
  ViewerEngine& engine = *attachment->engine;
  EXPECT_EQ(engine.mainButtonState(), 999);
  EXPECT_EQ(ui::find(window.get(), "menu")->height(), 40);
  writeFile("docs/readme.txt", "hello\n");
  QSignalSpy opened(&engine, &ViewerEngine::opened);
  emit window->openFileRequested(path("docs/readme.txt"), "1 KB", "Text", "today", OpenAs::ByExtension);
  ASSERT_TRUE(opened.wait(2000));
  ASSERT_TRUE(engine.mainMemo());
  EXPECT_EQ(engine.mainMemo()->toPlainText(), "hello\n");
  EXPECT_TRUE(engine.mainMemo()->isVisible());

  engine.FILE_NAME_CAPTIONClick();
  FilePanel& left = window->panel(1);
  EXPECT_EQ(left.root(), path("docs"));
  const int row = left.list()->focusedRow();
  ASSERT_GE(row, 0);
  EXPECT_EQ(left.list()->folderModel()->filePath(row), path("docs/readme.txt"));
  window->panelPair().t_lisedTimer();  // the folder watcher's next tick keeps the located file
  EXPECT_EQ(left.focusedPath(), path("docs/readme.txt"));
  EXPECT_TRUE(left.upRow()->selectedItems().isEmpty());

  emit window->clearViewerRequested();  // F11: at once
  EXPECT_FALSE(engine.mainText());
  emit window->openFileRequested(path("docs"), "", "", "", OpenAs::Text);
  ASSERT_TRUE(opened.wait(2000));
  EXPECT_TRUE(engine.mainMemo()->isReadOnly());  // a folder's information page, even with F3

  // A file named on the command line gets its page but never goes back to the desktop.
  window->lang().hot_track_off = 1;
  writeFile("docs/data.unknownkind", "x");
  emit window->commandLineFileRequested(path("docs/data.unknownkind"));
  emit window->openFileRequested(path("docs/data.unknownkind"), "1 KB", "File", "today", OpenAs::ByExtension);
  ASSERT_TRUE(opened.wait(2000));
  EXPECT_TRUE(shell.calls.empty());
  emit window->openFileRequested(path("docs/data.unknownkind"), "1 KB", "File", "today", OpenAs::ByExtension);
  ASSERT_TRUE(opened.wait(2000));
  EXPECT_EQ(shell.calls.size(), 1u);
}

}  // namespace
}  // namespace tulm
