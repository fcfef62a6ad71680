// The six sort orders over a real folder: folders first, extension and size ties, sizes past 4 GiB.
#include "panels/panel_sort.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>

#include "core/file_names.h"
#include "panels/folder_listing.h"

namespace tulm {
namespace {

struct Entry {
  const char* name;
  bool folder;
  qint64 size;
};

// Two sizes past 4 GiB as sparse files: a 32-bit comparison would put them among the small ones.
const Entry kTree[] = {
    {"b", true, 0},
    {"A", true, 0},
    {"x.dir", true, 0},
    {"z.txt", false, 100},
    {"a.TXT", false, 100},
    {"m.doc", false, 300},
    {"README", false, 5},
    {"big.bin", false, 3LL << 30},
    {"huge.iso", false, 5LL << 30},
};

class PanelSortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    for (const Entry& e : kTree) {
      const QString p = dir_.filePath(e.name);
      if (e.folder) {
        ASSERT_TRUE(QDir().mkdir(p));
      } else {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(e.size));
      }
    }
  }
  QStringList sorted(int mode) {
    FolderListing l = listFolder(dir_.path());
    EXPECT_TRUE(l.readable);
    sortPanelItems(l.items, mode);
    QStringList names;
    for (const auto& it : l.items) names.append(it.name);
    return names;
  }
  QTemporaryDir dir_;
};

TEST_F(PanelSortTest, SixModesKeepFoldersFirstAndAscending) {
  const QStringList folders = {"A", "b", "x.dir"};
  const struct {
    int mode;
    QStringList files;
  } cases[] = {
      {kNameAscending, {"a.TXT", "big.bin", "huge.iso", "m.doc", "README", "z.txt"}},
      {kNameDescending, {"z.txt", "README", "m.doc", "huge.iso", "big.bin", "a.TXT"}},
      {kExtAscending, {"README", "big.bin", "m.doc", "huge.iso", "a.TXT", "z.txt"}},
      {kExtDescending, {"z.txt", "a.TXT", "huge.iso", "m.doc", "big.bin", "README"}},
      {kSizeAscending, {"README", "a.TXT", "z.txt", "m.doc", "big.bin", "huge.iso"}},
      {kSizeDescending, {"huge.iso", "big.bin", "m.doc", "z.txt", "a.TXT", "README"}},
      {7, {"a.TXT", "big.bin", "huge.iso", "m.doc", "README", "z.txt"}},  // unknown acts as name ascending
  };
  for (const auto& c : cases) EXPECT_EQ(sorted(c.mode), folders + c.files) << "mode " << c.mode;
}

TEST(PanelSortCompare, SizesAreSixtyFourBitAndNamesDifferingInCaseHaveAFixedOrder) {
  const PanelItem small = PanelItem::make("s", false, 10);
  const PanelItem over2g = PanelItem::make("t", false, (2LL << 30) + 1);
  const PanelItem over4g = PanelItem::make("u", false, (4LL << 30) + 10);
  EXPECT_LT(compare_panel_items(small, over2g, kSizeAscending), 0);
  EXPECT_LT(compare_panel_items(over2g, over4g, kSizeAscending), 0);
  EXPECT_LT(compare_panel_items(over4g, small, kSizeDescending), 0);
  // Equal in upper case: still a strict order, the same both ways round, in every mode.
  const PanelItem lower = PanelItem::make("a.txt", false, 1), upper = PanelItem::make("A.TXT", false, 1);
  for (int mode = 0; mode < 6; ++mode) {
    const int ab = compare_panel_items(lower, upper, mode), ba = compare_panel_items(upper, lower, mode);
    EXPECT_NE(ab, 0);
    EXPECT_EQ(ab, -ba);
  }
  // Non-ASCII names are compared upper-cased too.
  EXPECT_LT(compare_panel_items(PanelItem::make("ä", false), PanelItem::make("Äb", false), kNameAscending), 0);
}

// A list large enough to be sorted in parts on several threads, with names that share long beginnings, differ
// only in case or past the eighth byte, are not ASCII or have no extension, and sizes that repeat: the order is
// the one the comparison gives, item by item, in every mode.
TEST(PanelSortLarge, PartsSortedSideBySideGiveTheOrderOfTheComparison) {
  QRandomGenerator gen(11);
  const QStringList stems = {"file_0000", "FILE_0000", "Photo", "ä", "Ärger", "z", "readme", "data.tar"};
  const QStringList exts = {".txt", ".TXT", "", ".gz", ".jpeg", ".ä", ".longextension1", ".longextension2"};
  std::vector<PanelItem> items;
  for (int i = 0; i < 140000; ++i) {
    const QString name = stems[int(gen.bounded(stems.size()))] + QString::number(gen.bounded(100000)) + "_" +
                         QString::number(i) + exts[int(gen.bounded(exts.size()))];
    items.push_back(PanelItem::make(name, i % 37 == 0, std::int64_t(gen.bounded(50)) << (i % 3 ? 0 : 33)));
  }
  for (int mode : {0, 1, 2, 3, 4, 5, 9}) {  // the six modes and an unknown one
    std::vector<PanelItem> ours = items, plain = items;
    sortPanelItems(ours, mode);
    std::sort(plain.begin(), plain.end(),
              [mode](const PanelItem& a, const PanelItem& b) { return compare_panel_items(a, b, mode) < 0; });
    ASSERT_EQ(ours.size(), plain.size());
    std::size_t differ = 0;
    for (std::size_t i = 0; i < ours.size(); ++i)
      if (ours[i].name != plain[i].name) ++differ;
    EXPECT_EQ(differ, 0u) << "mode " << mode;
  }
}

// Items made from a name's bytes are those made from its text, ASCII or not.
TEST(PanelItemBytes, MadeFromBytesAsFromTheName) {
  for (const QByteArray& bytes : {QByteArray("readme"), QByteArray("Mixed.Case.TXT"), QByteArray("caf\xc3\xa9.doc"),
                                  QByteArray("bad\xff.bin"), QByteArray(".hidden"), QByteArray("")}) {
    const PanelItem a = PanelItem::fromBytes(bytes.constData(), std::size_t(bytes.size()), true);
    const PanelItem b = PanelItem::make(pathFromBytes(bytes), true);
    EXPECT_EQ(a.name, b.name) << bytes.constData();
    EXPECT_EQ(a.key, b.key) << bytes.constData();
    EXPECT_EQ(a.extAt, b.extAt) << bytes.constData();
    EXPECT_TRUE(a.folder);
  }
}

TEST(PanelSortClicks, FieldsToggleTheirDirectionAndTheArrowReverses) {
  EXPECT_EQ(sortModeAfterNameClick(kNameAscending), kNameDescending);
  EXPECT_EQ(sortModeAfterNameClick(kNameDescending), kNameAscending);
  EXPECT_EQ(sortModeAfterNameClick(kSizeDescending), kNameAscending);
  EXPECT_EQ(sortModeAfterExtClick(kNameAscending), kExtAscending);
  EXPECT_EQ(sortModeAfterExtClick(kExtAscending), kExtDescending);
  EXPECT_EQ(sortModeAfterSizeClick(kExtDescending), kSizeAscending);
  EXPECT_EQ(sortModeAfterSizeClick(kSizeAscending), kSizeDescending);
  for (int m = 0; m < 6; ++m) EXPECT_EQ(sortModeAfterArrowClick(sortModeAfterArrowClick(m)), m);
  EXPECT_EQ(sortModeAfterArrowClick(kExtAscending), kExtDescending);
  EXPECT_EQ(sortModeAfterArrowClick(kSizeDescending), kSizeAscending);
}

}  // namespace
}  // namespace tulm
