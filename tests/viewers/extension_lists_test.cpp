#include "viewers/extension_lists.h"

#include <gtest/gtest.h>

#include "program_folder_fixture.h"

namespace tulm {
namespace {

using test::ProgramFolderTest;

class ExtensionListsTest : public ProgramFolderTest {
 protected:
  ExtensionLists listsFrom(const QByteArray& text, const QByteArray& image, const QByteArray& music) {
    writeFile("data/ttype.dat", text);
    writeFile("data/itype.dat", image);
    writeFile("data/mtype.dat", music);
    ExtensionLists lists;
    lists.load();
    return lists;
  }
};

TEST_F(ExtensionListsTest, LoadsEachFileSortedAndMissingFilesGiveEmptyLists) {
  writeFile("data/ttype.dat", "TXT\r\nini\r\nLOG\n");
  ExtensionLists lists;
  lists.load();
  EXPECT_EQ(lists.list(ListKind::Text), QStringList({"ini", "LOG", "TXT"}));
  EXPECT_TRUE(lists.list(ListKind::Image).isEmpty());
  EXPECT_TRUE(lists.list(ListKind::Music).isEmpty());
}

TEST_F(ExtensionListsTest, AddMovesAnEntryOutOfTheOtherListsIntoItsSortedPlace) {
  ExtensionLists lists = listsFrom("INI\r\nTXT\r\n", "BMP\r\nPNG\r\n", "TXT\r\nMP3\r\n");
  lists.addExtension(ListKind::Image, "TXT");
  EXPECT_EQ(lists.list(ListKind::Image), QStringList({"BMP", "PNG", "TXT"}));
  EXPECT_EQ(lists.list(ListKind::Text), QStringList({"INI"}));
  EXPECT_EQ(lists.list(ListKind::Music), QStringList({"MP3"}));

  lists.addExtension(ListKind::Image, "JPG");
  EXPECT_EQ(lists.list(ListKind::Image), QStringList({"BMP", "JPG", "PNG", "TXT"}));
  lists.addExtension(ListKind::Image, "JPG");  // already there: not twice
  EXPECT_EQ(lists.list(ListKind::Image).count("JPG"), 1);
}

TEST_F(ExtensionListsTest, AddIgnoresEmptyAndOneSpaceAndStoresOtherTextAsTyped) {
  ExtensionLists lists = listsFrom("txt\r\n", "", "");
  lists.addExtension(ListKind::Text, "");
  lists.addExtension(ListKind::Text, " ");
  EXPECT_EQ(lists.list(ListKind::Text), QStringList({"txt"}));
  EXPECT_FALSE(lists.contains(ListKind::Text, ".TXT"));
  // A lower-case entry stays beside the upper-case one; only the upper-case one matches a file.
  lists.addExtension(ListKind::Text, "TXT");
  EXPECT_EQ(lists.list(ListKind::Text).size(), 2);
  lists.addExtension(ListKind::Text, ".A B");
  EXPECT_TRUE(lists.list(ListKind::Text).contains(".A B"));
  EXPECT_TRUE(lists.contains(ListKind::Text, ".TXT"));
}

TEST_F(ExtensionListsTest, LookupComparesDotPlusEntryExactly) {
  ExtensionLists lists = listsFrom("txt\r\nLOG\r\n", "", "");
  EXPECT_TRUE(lists.contains(ListKind::Text, ".LOG"));
  EXPECT_FALSE(lists.contains(ListKind::Text, ".TXT"));  // the entry is lower-case
  EXPECT_FALSE(lists.contains(ListKind::Text, "LOG"));
  EXPECT_FALSE(lists.contains(ListKind::Text, ".LO"));
}

TEST_F(ExtensionListsTest, SaveWritesOneEntryALineWithCrLf) {
  ExtensionLists lists = listsFrom("", "", "");
  lists.addExtension(ListKind::Music, "OGG");
  lists.addExtension(ListKind::Music, "AVI");
  ASSERT_TRUE(lists.save());
  EXPECT_EQ(readFile("data/mtype.dat"), QByteArray("AVI\r\nOGG\r\n"));
  EXPECT_EQ(readFile("data/ttype.dat"), QByteArray());
}

TEST_F(ExtensionListsTest, KindDecisionNeedsAnImageFormatForTheImageList) {
  ExtensionLists lists = listsFrom("TXT\r\nJPEG\r\nPSD\r\n", "JPEG\r\nPSD\r\nMP4\r\n", "MP4\r\nPSD\r\nOGG\r\n");
  const struct {
    const char* ext;
    ListedKind kind;
  } cases[] = {
      {".JPEG", ListedKind::Image},  // in the image list with a format code
      {".PSD", ListedKind::Text},    // image list without a format code falls through to text
      {".MP4", ListedKind::Music},   // image list, no code, not text: music
      {".OGG", ListedKind::Music},  {".TXT", ListedKind::Text}, {".txt", ListedKind::None},
      {".XYZ", ListedKind::None},   {"", ListedKind::None},
  };
  for (const auto& c : cases) EXPECT_EQ(lists.kindFor(c.ext), c.kind) << c.ext;
}

TEST(ExtensionOfPath, FromTheLastDotOfTheNameUpperCased) {
  EXPECT_EQ(ExtensionLists::upperExtension("/a/photo.Jpeg"), ".JPEG");
  EXPECT_EQ(ExtensionLists::upperExtension("/a/arch.tar.gz"), ".GZ");
  EXPECT_EQ(ExtensionLists::upperExtension("/a.b/README"), "");
  EXPECT_EQ(ExtensionLists::upperExtension("*.txt"), ".TXT");
}

TEST(FileTypeTable, ProgIdAndIconByListAndMusicGroup) {
  const struct {
    ListKind list;
    const char* entry;
    const char* description;
    const char* progId;
    int icon;
  } cases[] = {
      {ListKind::Text, "TXT", "Text File", "Tulm_corvand_1", 1},
      {ListKind::Image, "PNG", "Image File", "Tulm_corvand_2", 2},
      {ListKind::Music, "avi", "Musik File", "Tulm_corvand_5", 5},
      {ListKind::Music, "QT", "Musik File", "Tulm_corvand_5", 5},
      {ListKind::Music, "mp3", "Musik File", "Tulm_corvand_4", 4},
      {ListKind::Music, "SND", "Musik File", "Tulm_corvand_4", 4},
      {ListKind::Music, "flac", "Musik File", "Tulm_corvand_3", 3},
      {ListKind::Text, "MP3", "Text File", "Tulm_corvand_1", 1},
  };
  for (const auto& c : cases) {
    const FileTypeEntry t = ExtensionLists::fileTypeFor(c.list, c.entry);
    EXPECT_EQ(t.description, c.description) << c.entry;
    EXPECT_EQ(t.progId, c.progId) << c.entry;
    EXPECT_EQ(t.iconNumber, c.icon) << c.entry;
  }
}

}  // namespace
}  // namespace tulm
