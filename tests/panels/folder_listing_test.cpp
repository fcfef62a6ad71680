// Reading folders from their entries' metadata, counting entries cheaply, and the length of a file stream.
#include "panels/folder_listing.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <tuple>

#include "core/folder_reader.h"
#include "panels/filesize.h"

namespace tulm {
namespace {

void touch(const QString& path, qint64 size = 0) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_TRUE(f.resize(size));
}

const PanelItem* find(const FolderListing& l, const QString& name) {
  for (const auto& it : l.items)
    if (it.name == name) return &it;
  return nullptr;
}

TEST(FolderListing, HiddenEntriesLinksAndSizes) {
  QTemporaryDir dir;
  touch(dir.filePath(".hidden"), 7);
  touch(dir.filePath("sparse"), 6LL << 30);
  ASSERT_TRUE(QDir().mkdir(dir.filePath("sub")));
  ASSERT_EQ(symlink("sub", QFile::encodeName(dir.filePath("to_sub")).constData()), 0);
  ASSERT_EQ(symlink("nowhere", QFile::encodeName(dir.filePath("dangling")).constData()), 0);

  const FolderListing l = listFolder(dir.path());
  ASSERT_TRUE(l.readable);
  EXPECT_EQ(l.items.size(), 5u);  // no "." or ".."
  ASSERT_TRUE(find(l, ".hidden"));
  EXPECT_EQ(find(l, ".hidden")->size, 7);
  EXPECT_EQ(find(l, "sparse")->size, 6LL << 30);
  EXPECT_TRUE(find(l, "sub")->folder);
  EXPECT_TRUE(find(l, "to_sub")->folder);
  ASSERT_TRUE(find(l, "dangling"));
  EXPECT_FALSE(find(l, "dangling")->folder);
  EXPECT_GT(find(l, "sparse")->mtime, 0);
}

// A folder of more entries than asked hands the first ones over while it is still read; a smaller one does not.
// A folder large enough to be read in pieces by several threads keeps the folder's own order all the same.
TEST(FolderListing, ALargeFolderHandsItsFirstItemsOverOnTheWay) {
  QTemporaryDir small, large;
  for (int i = 0; i < 30; ++i) touch(small.filePath(QString("f%1").arg(i)));
  for (int i = 0; i < 5000; ++i) touch(large.filePath(QString("g%1").arg(i)), i);
  const std::tuple<QString, int, int> cases[] = {{small.path(), 10, 1},
                                                 {small.path(), 29, 1},
                                                 {small.path(), 30, 0},
                                                 {small.path(), 0, 0},
                                                 {large.path(), 3000, 1}};
  for (const auto& [folder, after, calls] : cases) {
    int called = 0;
    std::vector<PanelItem> early;
    ReadOptions o;
    o.early = [&](std::vector<PanelItem> items) {
      ++called;
      early = std::move(items);
    };
    o.earlyAfter = std::size_t(after);
    const FolderListing l = readFolder(folder, o);
    ASSERT_TRUE(l.readable);
    std::vector<QByteArray> order = FolderReader(QFile::encodeName(folder)).names();
    ASSERT_EQ(l.items.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
      ASSERT_EQ(l.items[i].name, QString::fromUtf8(order[i])) << i;
      if (l.items[i].name.startsWith('g')) {
        ASSERT_EQ(l.items[i].size, l.items[i].name.mid(1).toInt());
      }
    }
    EXPECT_EQ(called, calls) << "after " << after;
    if (!called) continue;
    // The first ones in the folder's own order, the same items the whole listing starts with.
    ASSERT_EQ(early.size(), std::size_t(after));
    for (std::size_t i = 0; i < early.size(); ++i) EXPECT_EQ(early[i].name, l.items[i].name);
  }
}

TEST(FolderListing, MissingOrUnreadableFolderIsEmpty) {
  QTemporaryDir dir;
  const FolderListing gone = listFolder(dir.filePath("gone"));
  EXPECT_FALSE(gone.readable);
  EXPECT_TRUE(gone.items.empty());
  EXPECT_EQ(gone.error, ENOENT);  // a missing folder is no refusal: the panel shows it empty
  EXPECT_EQ(countEntries(dir.filePath("gone")), -1);
  touch(dir.filePath("file"));
  EXPECT_FALSE(listFolder(dir.filePath("file")).readable);
  if (geteuid() != 0) {  // root reads every folder
    const QString locked = dir.filePath("locked");
    ASSERT_TRUE(QDir().mkdir(locked));
    touch(locked + "/inside");
    chmod(QFile::encodeName(locked).constData(), 0);
    const FolderListing refused = listFolder(locked);
    EXPECT_TRUE(refused.items.empty());
    EXPECT_EQ(refused.error, EACCES);
    chmod(QFile::encodeName(locked).constData(), 0700);
  }
}

// Sets a folder's modification time an hour back, as if nothing had changed in it for a while.
void age(const QString& folder) {
  struct timespec times[2];
  clock_gettime(CLOCK_REALTIME, &times[0]);
  times[0].tv_sec -= 3600;
  times[1] = times[0];
  ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), times, 0), 0);
}

TEST(EntryCounter, ReadsAgainOnlyWhenTheFolderChanged) {
  QTemporaryDir dir;
  touch(dir.filePath("a"));
  touch(dir.filePath("b"));
  EntryCounter counter;
  // A folder changed a moment ago is read on every count: its stamp cannot prove it stayed the same.
  EXPECT_EQ(counter.count(dir.path()), 2);
  EXPECT_EQ(counter.count(dir.path()), 2);
  EXPECT_EQ(counter.readings(), 2);
  age(dir.path());
  EXPECT_EQ(counter.count(dir.path()), 2);
  const int settled = counter.readings();
  EXPECT_EQ(counter.count(dir.path()), 2);
  EXPECT_EQ(counter.count(dir.path()), 2);
  EXPECT_EQ(counter.readings(), settled);
  touch(dir.filePath("c"));
  EXPECT_EQ(counter.count(dir.path()), 3);
  ASSERT_TRUE(QFile::remove(dir.filePath("a")));
  EXPECT_EQ(counter.count(dir.path()), 2);
  // A folder replaced by another one of the same name and time is read anew.
  age(dir.path());
  counter.count(dir.path());
  ASSERT_TRUE(QDir(dir.path()).removeRecursively());
  EXPECT_EQ(counter.count(dir.path()), -1);
  ASSERT_TRUE(QDir().mkpath(dir.path()));
  age(dir.path());
  EXPECT_EQ(counter.count(dir.path()), 0);
}

TEST(Filesize, LengthPastFourGigabytesAndPositionKept) {
  QTemporaryDir dir;
  touch(dir.filePath("big"), (5LL << 30) + 3);
  std::FILE* f = std::fopen(QFile::encodeName(dir.filePath("big")).constData(), "rb");
  ASSERT_TRUE(f);
  ASSERT_EQ(fseeko(f, 12345, SEEK_SET), 0);
  EXPECT_EQ(filesize(f), (5LL << 30) + 3);
  EXPECT_EQ(ftello(f), 12345);
  std::fclose(f);
  EXPECT_EQ(filesize(nullptr), -1);
}

}  // namespace
}  // namespace tulm
