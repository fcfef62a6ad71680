// The folder reader: every entry but "." and "..", names as the bytes on disk, errors kept.
#include "core/folder_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>

namespace tulm {
namespace {

TEST(FolderReaderTest, GivesEveryEntryButDotAndDotDotAsItsBytes) {
  QTemporaryDir dir;
  const QByteArray root = QFile::encodeName(dir.path());
  const std::vector<QByteArray> made = {".hidden", "...", "plain", QByteArray("bad\xff", 4)};
  for (const QByteArray& name : made) {
    const int fd = ::open((root + "/" + name).constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
  }
  ASSERT_EQ(::mkdir((root + "/sub").constData(), 0700), 0);
  FolderReader reader(root);
  ASSERT_TRUE(reader.isOpen());
  std::vector<QByteArray> names = reader.names();
  std::sort(names.begin(), names.end());
  std::vector<QByteArray> expected = made;
  expected.push_back("sub");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);
  ::unlink((root + "/" + made[3]).constData());  // QTemporaryDir cannot remove a name that is not UTF-8

  const int rootFd = ::open(root.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  {
    FolderReader inside(rootFd, "sub", O_NOFOLLOW);
    EXPECT_TRUE(inside.isOpen());
    EXPECT_TRUE(inside.names().empty());
  }
  ::close(rootFd);
}

TEST(FolderReaderTest, AFolderThatCannotBeOpenedSaysWhy) {
  QTemporaryDir dir;
  FolderReader missing(QFile::encodeName(dir.path() + "/missing"));
  EXPECT_FALSE(missing.isOpen());
  EXPECT_EQ(missing.error(), ENOENT);
  FolderReader::Entry e;
  EXPECT_FALSE(missing.next(e));
  EXPECT_EQ(missing.fd(), -1);
}

}  // namespace
}  // namespace tulm
