// The list's columns: the name takes the free width, the others go in turn rather than scroll sideways.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QScrollBar>
#include <QTest>

#include "panels/folder_list.h"
#include "panels/folder_model.h"

namespace tulm {
namespace {

TEST(Columns, TheNameTakesTheFreeWidthAndTheOthersGoInTurn) {
  struct Case {
    int width;
    ColumnWidths expected;
  };
  // size 80, type 100, date 90, name at least 120
  const Case cases[] = {
      {1000, {730, 80, 100, 90}},  // all shown, the name has the rest
      {390, {120, 80, 100, 90}},   // exactly room for all
      {389, {219, 80, 0, 90}},     // the type goes first
      {289, {209, 80, 0, 0}},      // then the date
      {199, {199, 0, 0, 0}},       // then the size
      {50, {50, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    const ColumnWidths got = fitColumns(c.width, 80, 100, 90, 120);
    EXPECT_EQ(got.name, c.expected.name);
    EXPECT_EQ(got.size, c.expected.size);
    EXPECT_EQ(got.type, c.expected.type);
    EXPECT_EQ(got.modified, c.expected.modified);
  }
}

TEST(Columns, AListNeverScrollsSidewaysAndShowsAllColumnsWhenWide) {
  FolderList list;
  list.folderModel()->setItems("/", {PanelItem::make("a name that is rather long, with Ärger über Öfen.txt", false,
                                                     3'000'000'000, 1'700'000'000)});
  for (int width : {240, 420, 800}) {
    SCOPED_TRACE(width);
    list.resize(width, 200);
    list.show();
    QHeaderView* h = list.header();
    int sum = 0;
    for (int c = 0; c < FolderModel::kColumns; ++c)
      if (!h->isSectionHidden(c)) sum += h->sectionSize(c);
    EXPECT_LE(sum, list.viewport()->width());
    EXPECT_TRUE(QTest::qWaitFor([&] { return list.horizontalScrollBar()->maximum() == 0; }, 1000));
    EXPECT_FALSE(h->isSectionHidden(FolderModel::kSize));  // the size stays at a panel's usual width
    if (width == 800) {
      for (int c = 0; c < FolderModel::kColumns; ++c) EXPECT_FALSE(h->isSectionHidden(c)) << c;
      EXPECT_GT(h->sectionSize(FolderModel::kName), 800 / 2);
    }
  }
}

}  // namespace
}  // namespace tulm
