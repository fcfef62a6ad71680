// Find and replace rules, the byte views and the form a saved file keeps, without a window.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "text/byte_views.h"
#include "text/text_saving.h"
#include "text/text_search.h"

namespace tulm {
namespace {

struct FindCase {
  const char* name;
  QString text;
  int start, length;
  QString what;
  SearchOptions options;
  bool found;
  int foundAt;  // the new selection start (the caret, 0, when nothing was found)
};

TEST(TextSearchTest, FindNextFollowsTheSelectionAndTheOptions) {
  const FindCase cases[] = {
      {"from the caret", "one two one", 0, 0, "one", {}, true, 0},
      {"a selection that is a match finds the next", "one two one", 0, 3, "one", {}, true, 8},
      {"an empty selection searches from the caret itself", "one two one", 8, 0, "one", {}, true, 8},
      {"past the last match goes back to the start", "one two one", 8, 3, "one", {}, false, 0},
      {"case ignored by default", "Alpha alpha", 0, 0, "ALPHA", {}, true, 0},
      {"match case", "Alpha alpha", 0, 0, "alpha", {true, false}, true, 6},
      {"whole word skips a part of a word", "cart art", 0, 0, "art", {false, true}, true, 5},
      {"whole word at the very end", "xart art", 0, 0, "art", {false, true}, true, 5},
      {"underscore counts as a word character", "a_b b", 0, 0, "b", {false, true}, true, 4},
      {"empty find text finds nothing", "abc", 1, 0, "", {}, false, 0},
  };
  for (const FindCase& c : cases) {
    TextSelection s{c.text, c.start, c.length};
    EXPECT_EQ(findNext(s, c.what, c.options), c.found) << c.name;
    EXPECT_EQ(s.start, c.foundAt) << c.name;
    EXPECT_EQ(s.length, c.found ? c.what.size() : 0) << c.name;
  }
}

struct ReplaceAllCase {
  const char* name;
  QString text;
  int start, length;
  QString what, replacement;
  QString result;
  int count;
};

TEST(TextSearchTest, ReplaceAllRunsFromTheCaretToTheEnd) {
  const ReplaceAllCase cases[] = {
      {"every occurrence from the start", "a-a-a", 0, 0, "a", "b", "b-b-b", 3},
      {"a replacement holding the find text ends after the last old one", "a-a", 0, 0, "a", "aa", "aa-aa", 2},
      {"occurrences before the caret stay", "a-a-a", 2, 0, "a", "b", "a-b-b", 2},
      {"the selection is replaced first, even when it is no match", "x-a-a", 0, 1, "a", "b", "b-b-b", 3},
      {"nothing to replace", "xyz", 0, 0, "a", "b", "xyz", 0},
  };
  for (const ReplaceAllCase& c : cases) {
    TextSelection s{c.text, c.start, c.length};
    EXPECT_EQ(replaceAll(s, c.what, c.replacement, {}), c.count) << c.name;
    EXPECT_EQ(s.text, c.result) << c.name;
    EXPECT_EQ(s.start, 0) << c.name << ": the caret ends at the start";
    EXPECT_EQ(s.length, 0) << c.name;
  }
}

TEST(ByteViewsTest, ShowEveryByteUntranslated) {
  EXPECT_EQ(byteView("\r\n", ByteView::NumericMode), "1310");
  EXPECT_EQ(byteView("\r\n", ByteView::NumericSpecial), "13 10 ");
  EXPECT_EQ(byteView("Hi", ByteView::NumericMode), "72105");
  EXPECT_EQ(byteView(QByteArray("\xff\x00", 2), ByteView::NumericSpecial), "255 0 ");
  EXPECT_EQ(byteView(QByteArray("A\xe9", 2), ByteView::TextMode), QString::fromLatin1("A\xe9"));
  EXPECT_FALSE(readFileBytes("/nonexistent/file"));
  EXPECT_FALSE(readFileBytes("/dev/zero"));  // no end to read to
}

TEST(ByteViewsTest, ReadOnlyTheStartOfALargeFile) {
  QTemporaryDir dir;
  const QString sparse = dir.filePath("disk.img"), exact = dir.filePath("exact.bin");
  QFile f(sparse);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_TRUE(f.resize(qint64(2) << 30));  // 2 GB without a block on disk
  f.close();
  const auto start = readFileBytes(sparse);
  ASSERT_TRUE(start);
  EXPECT_TRUE(start->cut);
  EXPECT_EQ(start->bytes, QByteArray(kByteViewLimit, '\0'));
  QFile g(exact);
  ASSERT_TRUE(g.open(QIODevice::WriteOnly));
  g.write(QByteArray(100, 'x'));
  g.close();
  const auto whole = readFileBytes(exact, 100);
  ASSERT_TRUE(whole);
  EXPECT_FALSE(whole->cut);
  EXPECT_EQ(whole->bytes.size(), 100);
}

TEST(TextSavingTest, KeepsTheFilesEncodingAndLineEnds) {
  QTemporaryDir dir;
  const struct {
    const char* name;
    QByteArray original;
  } files[] = {{"crlf", "one\r\ntwo\r\n"},
               {"lf", "one\ntwo\n"},
               {"8-bit with cr lf", "caf\xe9\r\nna\xefve"},
               {"utf-8 with byte order mark", "\xEF\xBB\xBF\xC5\xBEluva\n"}};
  for (const auto& f : files) {
    const QString path = dir.filePath(f.name);
    TextFileContent content = decodeText(f.original);
    ASSERT_TRUE(saveText(path, content)) << f.name;
    QFile back(path);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), f.original) << f.name;
  }
  EXPECT_FALSE(saveText(dir.filePath("missing/folder/x"), decodeText("new")));
}

TEST(TextSavingTest, FilterAndHintAfterSaveAs) {
  EXPECT_EQ(textFileFilter({"TXT", "LOG", " "}), "Supported files (*.txt *.log);;All files (*.*)");
  EXPECT_EQ(savedHint("a.txt", true, 2999), "a.txt\nType: Text\nSize: 2 KB");
  EXPECT_EQ(savedHint("a.txt", false, 999), "a.txt\nType: Clipboard File\nSize: 0 KB");
}

}  // namespace
}  // namespace tulm
