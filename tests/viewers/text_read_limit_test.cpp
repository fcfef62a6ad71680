// The text preview reads a bounded start of a file and refuses what is not a regular file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "viewer_engine_fixture.h"
#include "viewers/text_file_codec.h"

namespace tulm {
namespace {

using test::ViewerEngineTest;

class TextReadLimit : public ::testing::Test {
 protected:
  QString write(const QString& name, const QByteArray& bytes) {
    const QString p = dir.filePath(name);
    QFile f(p);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return p;
  }
  QTemporaryDir dir;
};

TEST_F(TextReadLimit, ReadsOnlyTheStartOfALargeSparseFile) {
  const QString p = write("disk.txt", {});
  ASSERT_EQ(::truncate(QFile::encodeName(p).constData(), qint64(1) << 30), 0);  // 1 GB, no blocks used
  const auto content = readTextFile(p);
  ASSERT_TRUE(content);
  EXPECT_TRUE(content->cut);
  // Its start is one line of zero bytes, too long to lay out quickly and no text: only the first part is
  // shown, with the zeros made visible.
  EXPECT_TRUE(content->binary);
  EXPECT_EQ(content->text, QString(kLongLineTextLimit, QChar(0x00B7)));
  // A few zeros make a small file binary too, and nothing else is changed.
  const auto small = readTextFile(write("small.bin", QByteArray("ab\0\ncd", 6)));
  ASSERT_TRUE(small);
  EXPECT_TRUE(small->binary);
  EXPECT_FALSE(small->cut);
  EXPECT_EQ(small->text, QString::fromUtf8("ab\u00B7\ncd"));
  EXPECT_FALSE(readTextFile(write("plain.txt", "plain"))->binary);
}

TEST_F(TextReadLimit, OnlyALineTooLongToLayOutCutsASmallText) {
  struct Case {
    QByteArray bytes;
    bool cut;
    qsizetype shown;
  };
  const QByteArray longLine(kLongestLaidOutLine + 1, 'x');
  const QByteArray manyLines = QByteArray(100, 'y').append('\n').repeated(4000);  // 404,000 bytes, short lines
  const Case cases[] = {
      {longLine, false, longLine.size()},                                            // long, but small in all
      {longLine.repeated(5), true, kLongLineTextLimit},                              // one line of 81,925
      {manyLines, false, manyLines.size()},                                          // large, every line short
      {manyLines + longLine.repeated(5), true, kLongLineTextLimit},                  // the long line comes last
      {QByteArray(kLongestLaidOutLine, 'z').repeated(5), true, kLongLineTextLimit},  // exactly one line, 5 x 64 Ki
  };
  int n = 0;
  for (const Case& c : cases) {
    const auto content = readTextFile(write(QString("case%1.txt").arg(n++), c.bytes));
    ASSERT_TRUE(content);
    EXPECT_EQ(content->cut, c.cut) << n;
    EXPECT_EQ(content->text.size(), c.shown) << n;
  }
}

TEST_F(TextReadLimit, MarksACutOnlyWhenTheFileHasMore) {
  const QByteArray exact(1000, 'a');
  const auto whole = readTextFile(write("exact.txt", exact), 1000);
  ASSERT_TRUE(whole);
  EXPECT_FALSE(whole->cut);
  EXPECT_EQ(whole->text.size(), 1000);
  const auto cut = readTextFile(write("more.txt", exact + "b"), 1000);
  ASSERT_TRUE(cut);
  EXPECT_TRUE(cut->cut);
  EXPECT_EQ(cut->text, QString(exact));
}

TEST_F(TextReadLimit, ACutThroughACharacterKeepsTheTextUtf8) {
  // "é" is two bytes: a limit of 5 cuts the third one in half.
  const auto content = readTextFile(write("accents.txt", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"), 5);
  ASSERT_TRUE(content);
  EXPECT_EQ(content->encoding, "UTF-8");
  EXPECT_EQ(content->text, QString::fromUtf8("éé"));
}

TEST_F(TextReadLimit, RefusesAFifoWithoutWaitingForAWriter) {
  const QString p = dir.filePath("pipe.txt");
  ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0);
  QElapsedTimer clock;
  clock.start();
  EXPECT_FALSE(readTextFile(p));
  EXPECT_LT(clock.elapsed(), 5000);
}

TEST_F(TextReadLimit, AProcFileOfSizeZeroIsReadOnlyUpToTheLimit) {
  const auto content = readTextFile("/proc/self/pagemap", 4096);
  ASSERT_TRUE(content);
  EXPECT_TRUE(content->cut);
  EXPECT_LE(content->text.size(), 4096);
  const auto status = readTextFile("/proc/self/status");  // small: read whole though its size says 0
  ASSERT_TRUE(status);
  EXPECT_FALSE(status->cut);
  EXPECT_TRUE(status->text.contains("Pid:"));
}

TEST_F(ViewerEngineTest, ALongTextShowsItsStartReadOnlyWithANote) {
  QByteArray line(99, 'x');
  line += '\n';
  QByteArray bytes;
  while (bytes.size() <= kTextPreviewLimit) bytes += line;
  openNow(file("long.log", bytes));
  QPlainTextEdit* memo = engine->mainMemo();
  ASSERT_TRUE(memo);
  EXPECT_TRUE(memo->isReadOnly());
  EXPECT_TRUE(memo->property("textCut").toBool());
  EXPECT_TRUE(labelText("FILE_SIZE").contains("first 4 MB shown")) << labelText("FILE_SIZE").toStdString();
  // A whole file stays editable.
  openNow(file("short.txt", "short\n"));
  EXPECT_FALSE(engine->mainMemo()->isReadOnly());
  EXPECT_FALSE(engine->mainMemo()->property("textCut").toBool());
  EXPECT_FALSE(labelText("FILE_SIZE").contains("shown"));
  // A sparse disk image opened as text shows its start at once, read-only, said to be binary.
  const QString disk = file("disk.txt", {});
  ASSERT_EQ(::truncate(QFile::encodeName(disk).constData(), qint64(2) << 30), 0);
  openNow(disk);
  memo = engine->mainMemo();
  ASSERT_TRUE(memo);
  EXPECT_TRUE(memo->isReadOnly());
  EXPECT_TRUE(memo->property("textCut").toBool());
  EXPECT_EQ(memo->toPlainText().size(), kLongLineTextLimit);
  EXPECT_TRUE(labelText("FILE_SIZE").contains("binary | first 64 KB shown")) << labelText("FILE_SIZE").toStdString();
}

}  // namespace
}  // namespace tulm
