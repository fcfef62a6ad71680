// Marking with Insert: marks stay while the cursor moves, take their own colour, and the cursor of the panel
// that does not take the keys is dimmed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "app/startup.h"
#include "core/settings_records.h"
#include "panels/file_panel.h"
#include "panels/folder_model.h"
#include "program_folder_fixture.h"
#include "shell/main_window.h"
#include "ui/color.h"

namespace tulm {
namespace {

class MarkingTest : public test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    writeFile("data/ver.ver", "5");
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) writeFile(QString("work/") + name, name);
    running_ = startProgram({});
    main_ = running_->mainWindow.get();
    main_->show();
    main_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main_));
    for (int side : {1, 2}) {
      main_->panel(side).setRoot(path("work"));
      ASSERT_TRUE(QTest::qWaitFor([&] { return main_->panel(side).model()->rowCount() == 6; }, 3000));
    }
  }
  void clickRow(FilePanel& p, int row) {
    QTest::mouseClick(p.list()->viewport(), Qt::LeftButton, {},
                      p.list()->visualRect(p.model()->index(row, 0)).center());
  }
  // The empty right end of the name cell of a row, and the top line of that row (where the cursor frame lies).
  static QColor inside(FilePanel& p, const QImage& shot, int row) {
    const QRect r = p.list()->visualRect(p.model()->index(row, FolderModel::kName));
    return shot.pixelColor(r.right() - 4, r.center().y());
  }
  static QColor topLine(FilePanel& p, const QImage& shot, int row) {
    const QRect r = p.list()->visualRect(p.model()->index(row, FolderModel::kName));
    return shot.pixelColor(r.right() - 4, r.top());
  }
  std::unique_ptr<RunningProgram> running_;
  MainWindow* main_ = nullptr;
};

TEST_F(MarkingTest, InsertMarksAndMovesDownAndTheCursorKeysKeepTheMarks) {
  FilePanel& left = main_->panel(1);
  clickRow(left, 0);
  FolderList* list = left.list();
  QTest::keyClick(list, Qt::Key_Insert);
  QTest::keyClick(list, Qt::Key_Insert);
  EXPECT_EQ(list->selectedRows(), QList<int>({0, 1}));
  EXPECT_EQ(list->focusedRow(), 2);
  QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Insert);
  EXPECT_EQ(list->selectedRows(), QList<int>({0, 1, 3}));
  EXPECT_EQ(left.selectedNames(), QStringList({"a", "b", "d"}));  // what F5 and F8 act on
  for (int i = 0; i < 3; ++i) QTest::keyClick(list, Qt::Key_Up);
  QTest::keyClick(list, Qt::Key_Insert);  // on a marked item: the mark goes
  EXPECT_EQ(list->selectedRows(), QList<int>({0, 3}));
  QTest::keyClick(list, Qt::Key_End);
  QTest::keyClick(list, Qt::Key_Insert);  // on the last item the cursor stays
  EXPECT_EQ(list->selectedRows(), QList<int>({0, 3, 5}));
  EXPECT_EQ(list->focusedRow(), 5);
  clickRow(left, 2);  // a click starts afresh
  EXPECT_EQ(list->selectedRows(), QList<int>({2}));
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(list->selectedRows(), QList<int>({3}));
}

TEST_F(MarkingTest, MarksTakeTheirOwnColourAndTheInactiveCursorIsDimmed) {
  const SetupRecord& setup = main_->setup();
  FilePanel& left = main_->panel(1);
  FilePanel& right = main_->panel(2);
  clickRow(right, 1);
  clickRow(left, 0);
  ASSERT_TRUE(left.isActive());
  QTest::keyClick(left.list(), Qt::Key_Insert);  // a marked, the cursor on b
  const QImage shot = left.list()->viewport()->grab().toImage();
  const QColor mark = ui::toQColor(setup.active_path_color);
  const QColor panel = ui::toQColor(setup.panel_color);
  ASSERT_NE(mark, panel);
  EXPECT_EQ(inside(left, shot, 0), mark);
  EXPECT_EQ(inside(left, shot, 1), panel);  // the cursor item is not marked: a frame only
  EXPECT_EQ(inside(left, shot, 2), panel);
  auto distance = [](const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
  };
  const int frame = distance(topLine(left, shot, 1), panel);
  EXPECT_GT(frame, 150);

  const QImage other = right.list()->viewport()->grab().toImage();
  const int dimmed = distance(topLine(right, other, 1), panel);
  EXPECT_GT(dimmed, 20);
  EXPECT_LT(dimmed, frame / 2);
}

}  // namespace
}  // namespace tulm
