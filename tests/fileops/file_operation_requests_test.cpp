// The panels' requests reaching the file-operation windows in the running program: keys, drops between the
// panels, and the command line's RM and MD.
#include "panels/file_operation_requests.h"

#include <gtest/gtest.h>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "app/startup.h"
#include "fake_sound.h"
#include "fs_helpers.h"
#include "modal.h"
#include "panels/copy_window.h"
#include "panels/create_dir_window.h"
#include "panels/file_panel.h"
#include "panels/folder_list.h"
#include "panels/folder_model.h"
#include "panels/panel_keys.h"
#include "program_folder_fixture.h"
#include "shell/main_window.h"
#include "ui/controls.h"
#include "ui/picture.h"

namespace tulm {
namespace {

using test::readBytes;
using test::writeBytes;

class FileOperationRequestsTest : public test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    writeFile("data/ver.ver", "5");
    writeBytes(p("left/a.txt"), "a");
    writeBytes(p("left/b.txt"), "b");
    QDir().mkpath(p("right"));
    running_ = startProgram({});
    main_ = running_->mainWindow.get();
    main_->show();
    main_->panel(1).setRoot(p("left"));
    main_->panel(2).setRoot(p("right"));
    copy().setErrorReporter([this](const QString&, const QString& t) { reports << t; });
  }
  void TearDown() override {
    copy().noClick();
    running_.reset();
    ProgramFolderTest::TearDown();
  }
  QString p(const QString& relative) const { return work_.path() + "/" + relative; }
  CopyWindow& copy() { return *running_->program.windows().get<CopyWindow>(9); }
  FolderList* list(int side) { return main_->panel(side).list(); }
  void selectAllIn(int side) {
    list(side)->setFocus();
    list(side)->selectAll();
  }
  // Sends a drag of the entries selected in fromSide onto the list of side onto; returns whether it was taken.
  bool dropFrom(int fromSide, int onto, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QMimeData mime;
    mime.setData("application/x-tulm-panel-entries", QByteArray::number(fromSide));
    QWidget* viewport = list(onto)->viewport();
    const QPoint at = viewport->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, mods);
    QApplication::sendEvent(viewport, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, mods);
    QApplication::sendEvent(viewport, &drop);
    return drop.isAccepted();
  }

  QTemporaryDir work_;
  test::RecordingSound sound_;
  platform::ScopedService<platform::Sound> installSound_{&sound_};
  std::unique_ptr<RunningProgram> running_;
  MainWindow* main_ = nullptr;
  QStringList reports;
};

TEST_F(FileOperationRequestsTest, PanelKeysFillTheCopyWindowFromTheSelection) {
  ASSERT_EQ(main_->panel(1).model()->rowCount(), 2);
  selectAllIn(1);
  QTest::keyClick(list(1), Qt::Key_F5);
  ASSERT_TRUE(copy().isVisible());
  EXPECT_EQ(copy().kind(), CopyWindow::KindCopy);
  EXPECT_EQ(copy().sourceFolder(), p("left"));
  EXPECT_EQ(copy().names(), QStringList({"a.txt", "b.txt"}));
  EXPECT_EQ(copy().targetFolder(), p("right"));
  // Busy: F6 in the other panel changes nothing.
  QTest::keyClick(list(2), Qt::Key_F6);
  EXPECT_EQ(copy().kind(), CopyWindow::KindCopy);
  copy().yesClick();
  EXPECT_EQ(readBytes(p("right/a.txt")), "a");
  EXPECT_EQ(readBytes(p("right/b.txt")), "b");

  // Ctrl+X waits; Ctrl+V in the right panel moves into its folder.
  selectAllIn(1);
  QTest::keyClick(list(1), Qt::Key_X, Qt::ControlModifier);
  EXPECT_FALSE(copy().isVisible());
  QTest::keyClick(list(2), Qt::Key_V, Qt::ControlModifier);
  ASSERT_TRUE(copy().isVisible());
  EXPECT_EQ(copy().kind(), CopyWindow::KindMove);
  EXPECT_EQ(copy().targetFolder(), p("right"));
}

TEST_F(FileOperationRequestsTest, BothPanelsShowTheResultOfOurOwnOperationAtOnce) {
  FilePanel& left = main_->panel(1);
  FilePanel& right = main_->panel(2);
  // No event runs between the end of the operation and the checks: neither a watch nor a tick shows it.
  ASSERT_TRUE(copy().requestMove(p("left"), {"a.txt"}, p("right")));
  copy().yesClick();
  EXPECT_EQ(right.model()->rowOf("a.txt"), 0);
  EXPECT_EQ(left.model()->rowOf("a.txt"), -1);
  ASSERT_TRUE(copy().requestCopy(p("left"), {"b.txt"}, p("right")));
  copy().yesClick();
  EXPECT_GE(right.model()->rowOf("b.txt"), 0);
  ASSERT_TRUE(copy().requestDelete(p("right"), {"a.txt"}, p("left")));
  copy().yesClick();
  EXPECT_EQ(right.model()->rowOf("a.txt"), -1);
}

TEST_F(FileOperationRequestsTest, DropsAreTakenOnlyFromTheOtherPanelAndAltMoves) {
  selectAllIn(1);
  EXPECT_FALSE(dropFrom(1, 1)) << "a panel does not take its own entries";
  EXPECT_FALSE(copy().isVisible());
  EXPECT_TRUE(dropFrom(1, 2));
  ASSERT_TRUE(copy().isVisible());
  EXPECT_EQ(copy().kind(), CopyWindow::KindCopy);
  EXPECT_EQ(copy().names(), QStringList({"a.txt", "b.txt"}));
  EXPECT_EQ(copy().targetFolder(), p("right"));
  copy().noClick();
  // Alt held at the last key press in a panel makes the drop a move.
  // As the platform sends it: the state before the press; the event itself reports Alt as held.
  QKeyEvent altDown(QEvent::KeyPress, Qt::Key_Alt, Qt::NoModifier);
  QApplication::sendEvent(list(1), &altDown);
  ASSERT_TRUE(main_->panelKeys().altPressed());
  selectAllIn(1);
  EXPECT_TRUE(dropFrom(1, 2));
  EXPECT_EQ(copy().kind(), CopyWindow::KindMove);
}

TEST_F(FileOperationRequestsTest, F7AndTheCommandLineMakeFoldersAndRemoveEntries) {
  test::ModalAction makeFolder("TForm18", [](QWidget* w) {
    ui::find<QLineEdit>(w, "Edit1")->setText("made");
    QTest::mouseClick(ui::find<ui::Picture>(w, "yes"), Qt::LeftButton);
  });
  list(2)->setFocus();
  QTest::keyClick(list(2), Qt::Key_F7);
  EXPECT_TRUE(QFileInfo(p("right/made")).isDir());

  QString preset;
  test::ModalAction typedFolder("TForm18", [&](QWidget* w) {
    preset = ui::find<QLineEdit>(w, "Edit1")->text();
    QTest::mouseClick(ui::find<ui::Picture>(w, "yes"), Qt::LeftButton);
  });
  emit main_->makeFolderRequested(2, "typed");  // "MD typed" with the right panel active
  EXPECT_EQ(preset, "typed");
  EXPECT_TRUE(QFileInfo(p("right/typed")).isDir());

  // "RM <full path>": no Copy window; the delete mode is still Manual (the Copy window was never shown), so
  // the deletion is confirmed first.
  QString asked;
  test::ModalAction confirmDelete("TForm2", [&](QWidget* w) {
    asked = w->windowTitle();
    QTest::keyPress(w, Qt::Key_Return);
    QTest::keyRelease(w, Qt::Key_Return);
  });
  emit main_->removeRequested(p("left/a.txt"));
  EXPECT_EQ(asked, "Delete?");
  EXPECT_FALSE(QFileInfo::exists(p("left/a.txt")));
  EXPECT_FALSE(copy().isVisible());
  emit main_->removeRequested(p("left/missing"));
  ASSERT_EQ(reports.size(), 1);
  EXPECT_TRUE(reports[0].contains(p("left/missing")));
}

TEST_F(FileOperationRequestsTest, F7WhileACopyRequestIsOpenBelongsToTheCopyWindow) {
  selectAllIn(1);
  QTest::keyClick(list(1), Qt::Key_F5);
  ASSERT_TRUE(copy().isVisible());
  // The Copy window stays on top: a window manager would open the folder window hidden behind it otherwise.
  bool ownedByCopy = false;
  test::ModalAction answer("TForm18", [&](QWidget* w) {
    ownedByCopy = w->windowHandle()->transientParent() == copy().windowHandle();
    ui::find<QLineEdit>(w, "Edit1")->setText("made");
    QTest::mouseClick(ui::find<ui::Picture>(w, "yes"), Qt::LeftButton);
  });
  list(2)->setFocus();
  QTest::keyClick(list(2), Qt::Key_F7);
  EXPECT_TRUE(QFileInfo(p("right/made")).isDir());
  EXPECT_TRUE(ownedByCopy);
}

}  // namespace
}  // namespace tulm
