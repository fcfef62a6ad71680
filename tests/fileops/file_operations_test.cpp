// The platform's move and delete: flag sets, volumes, and deletes that never leave the folder asked for.
#include "platform/file_operations.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFileInfo>

#include "fs_helpers.h"

namespace tulm::platform {
namespace {

using test::leftoverTemps;
using test::randomBytes;
using test::readBytes;
using test::treeOf;
using test::writeBytes;

class FileOperationsTest : public ::testing::Test {
 protected:
  QString p(const QString& relative) const { return dir_.path() + "/" + relative; }
  QTemporaryDir dir_;
};

TEST(FileOperationFlagsTest, WindowsValuesRoundTrip) {
  for (unsigned v : {0x404u, 0x414u, 0x410u, 0x40Cu}) EXPECT_EQ(FileOperationFlags::fromValue(v).value(), v);
  const FileOperationFlags rename = FileOperationFlags::fromValue(0x40C);
  EXPECT_TRUE(rename.silent && rename.renameOnCollision && rename.noErrorUi && !rename.noConfirmation);
}

TEST_F(FileOperationsTest, MoveWithinAVolumeHonoursConfirmationAndRenameOnCollision) {
  writeBytes(p("a/x.txt"), "new");
  writeBytes(p("b/x.txt"), "old");
  QStringList asked;
  FileOperationHooks hooks;
  hooks.confirm = [&](const QString& title, const QString& path) {
    asked << title + " " + path;
    return false;
  };
  // Asked before replacing; a no leaves both files.
  FileOperationResult r =
      fileOperations().move(p("a/x.txt"), p("b/x.txt"), FileOperationFlags::fromValue(0x404), hooks);
  EXPECT_FALSE(r.done);
  EXPECT_EQ(asked, QStringList({"Replace? " + p("b/x.txt")}));
  EXPECT_EQ(readBytes(p("a/x.txt")), "new");
  EXPECT_EQ(readBytes(p("b/x.txt")), "old");
  // Rename on collision moves beside the old one.
  r = fileOperations().move(p("a/x.txt"), p("b/x.txt"), FileOperationFlags::fromValue(0x40C), hooks);
  EXPECT_TRUE(r.done);
  EXPECT_EQ(r.finalPath, p("b/1_x.txt"));
  EXPECT_EQ(readBytes(p("b/1_x.txt")), "new");
  EXPECT_EQ(readBytes(p("b/x.txt")), "old");
  // No confirmation replaces.
  writeBytes(p("a/x.txt"), "newer");
  r = fileOperations().move(p("a/x.txt"), p("b/x.txt"), FileOperationFlags::fromValue(0x414), hooks);
  EXPECT_TRUE(r.done);
  EXPECT_EQ(readBytes(p("b/x.txt")), "newer");
  EXPECT_FALSE(QFileInfo::exists(p("a/x.txt")));
  EXPECT_EQ(asked.size(), 1);
}

TEST_F(FileOperationsTest, FailedMoveIsReportedNotShownWithNoErrorUi) {
  QStringList shown;
  FileOperationHooks hooks;
  hooks.showError = [&](const QString& m) { shown << m; };
  FileOperationResult r = fileOperations().move(p("missing"), p("b"), FileOperationFlags::fromValue(0x414), hooks);
  EXPECT_FALSE(r.done);
  EXPECT_EQ(r.failures.size(), 1u);
  EXPECT_TRUE(shown.isEmpty());
  r = fileOperations().move(p("missing"), p("b"), FileOperationFlags::fromValue(0x14), hooks);
  EXPECT_EQ(shown.size(), 1);
}

TEST_F(FileOperationsTest, MoveAcrossVolumesCopiesEverythingThenRemovesTheSource) {
  test::SmallTmpfs disk("8m");
  if (!disk.mounted()) GTEST_SKIP() << "needs root and a tmpfs mount";
  writeBytes(p("tree/.hidden"), "h");
  writeBytes(p("tree/sub/f.txt"), "f");
  ASSERT_EQ(::symlink("sub/f.txt", QFile::encodeName(p("tree/link")).constData()), 0);
  const FileOperationResult r =
      fileOperations().move(p("tree"), disk.path() + "/tree", FileOperationFlags::fromValue(0x414), {});
  EXPECT_TRUE(r.done);
  EXPECT_TRUE(r.failures.empty());
  EXPECT_FALSE(QFileInfo::exists(p("tree")));
  EXPECT_EQ(treeOf(disk.path() + "/tree"), QStringList({".hidden", "link", "sub", "sub/f.txt"}));
  EXPECT_EQ(QFileInfo(disk.path() + "/tree/link").symLinkTarget(), disk.path() + "/tree/sub/f.txt");
}

TEST_F(FileOperationsTest, FailedMoveAcrossVolumesKeepsTheSourceAndLeavesNoPartialCopy) {
  test::SmallTmpfs disk("1m");
  if (!disk.mounted()) GTEST_SKIP() << "needs root and a tmpfs mount";
  const QByteArray big = randomBytes(3'000'000, 5);
  writeBytes(p("tree/small.txt"), "s");
  writeBytes(p("tree/zbig.bin"), big);
  writeBytes(p("file.bin"), big);
  FileOperationResult r =
      fileOperations().move(p("file.bin"), disk.path() + "/file.bin", FileOperationFlags::fromValue(0x414), {});
  EXPECT_FALSE(r.done);
  EXPECT_EQ(r.failures.size(), 1u);
  r = fileOperations().move(p("tree"), disk.path() + "/tree", FileOperationFlags::fromValue(0x414), {});
  EXPECT_FALSE(r.done);
  EXPECT_FALSE(r.failures.empty());
  EXPECT_EQ(readBytes(p("file.bin")), big);
  EXPECT_EQ(readBytes(p("tree/zbig.bin")), big);
  EXPECT_TRUE(treeOf(disk.path()).isEmpty()) << treeOf(disk.path()).join(",").toStdString();
  // A folder that takes a new name beside a taken one is taken away again as well.
  writeBytes(disk.path() + "/tree/keep.txt", "k");
  r = fileOperations().move(p("tree"), disk.path() + "/tree", FileOperationFlags::fromValue(0x40C), {});
  EXPECT_FALSE(r.done);
  EXPECT_EQ(readBytes(p("tree/zbig.bin")), big);
  EXPECT_EQ(treeOf(disk.path()), QStringList({"tree", "tree/keep.txt"}));
}

TEST_F(FileOperationsTest, DeletingAFolderWithALinkToAnOutsideFolderLeavesTheOutsideAlone) {
  writeBytes(p("outside/keep.txt"), "keep");
  writeBytes(p("victim/sub/a.txt"), "a");
  ASSERT_EQ(::symlink(QFile::encodeName(p("outside")).constData(), QFile::encodeName(p("victim/sub/out")).constData()),
            0);
  ASSERT_EQ(::symlink(QFile::encodeName(p("outside")).constData(), QFile::encodeName(p("toplink")).constData()), 0);
  FileOperationResult r = fileOperations().remove(p("victim"), FileOperationFlags::fromValue(0x414), {});
  EXPECT_TRUE(r.done);
  EXPECT_FALSE(QFileInfo::exists(p("victim")));
  r = fileOperations().remove(p("toplink"), FileOperationFlags::fromValue(0x414), {});
  EXPECT_TRUE(r.done);
  EXPECT_FALSE(QFileInfo(p("toplink")).isSymLink());
  EXPECT_EQ(treeOf(p("outside")), QStringList({"keep.txt"}));
  EXPECT_EQ(readBytes(p("outside/keep.txt")), "keep");
}

TEST_F(FileOperationsTest, DeleteAsksUnlessNoConfirmation) {
  writeBytes(p("f.txt"), "f");
  int asked = 0;
  FileOperationHooks hooks;
  hooks.confirm = [&](const QString& title, const QString&) {
    ++asked;
    EXPECT_EQ(title, "Delete?");
    return false;
  };
  EXPECT_FALSE(fileOperations().remove(p("f.txt"), FileOperationFlags::fromValue(0x404), hooks).done);
  EXPECT_TRUE(QFileInfo::exists(p("f.txt")));
  EXPECT_TRUE(fileOperations().remove(p("f.txt"), FileOperationFlags::fromValue(0x414), hooks).done);
  EXPECT_FALSE(QFileInfo::exists(p("f.txt")));
  EXPECT_EQ(asked, 1);
}

TEST_F(FileOperationsTest, AtomicCopyLeavesNoTemporaryFileWhenTheRenameFails) {
  writeBytes(p("src.txt"), "data");
  QDir().mkpath(p("dst/taken/inner"));  // a non-empty folder where the file should go
  const SourceFile in(p("src.txt"));
  QString error;
  EXPECT_EQ(copyFileAtomically(in, p("dst/taken"), true, {}, &error), CopyStatus::Failed);
  EXPECT_FALSE(error.isEmpty());
  EXPECT_TRUE(leftoverTemps(p("dst")).isEmpty());
}

struct stat statOf(const QString& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
  return st;
}

void setTimes(const QString& path, time_t access, time_t modify) {
  const timespec times[2] = {{access, 111}, {modify, 222}};
  ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

void expectStamp(const QString& path, time_t access, time_t modify, uid_t uid, gid_t gid) {
  SCOPED_TRACE(path.toStdString());
  const struct stat st = statOf(path);
  EXPECT_EQ(st.st_mtim.tv_sec, modify);
  EXPECT_EQ(st.st_mtim.tv_nsec, 222);
  if (!S_ISLNK(st.st_mode)) {  // reading a link's text may touch its access time
    EXPECT_EQ(st.st_atim.tv_sec, access);
  }
  EXPECT_EQ(st.st_uid, uid);
  EXPECT_EQ(st.st_gid, gid);
}

// mv keeps times and owner when it has to copy to another volume; so does our move.
TEST_F(FileOperationsTest, MoveAcrossVolumesKeepsTimesAndOwner) {
  test::SmallTmpfs disk("8m");
  if (!disk.mounted()) GTEST_SKIP() << "needs root and a tmpfs mount";
  writeBytes(p("tree/sub/f.txt"), "f");
  writeBytes(p("single.txt"), "s");
  ASSERT_EQ(::symlink("sub/f.txt", QFile::encodeName(p("tree/link")).constData()), 0);
  const uid_t uid = 4321;
  const gid_t gid = 8765;
  for (const char* entry : {"tree/sub/f.txt", "single.txt", "tree/link"})
    ASSERT_EQ(::lchown(QFile::encodeName(p(entry)).constData(), uid, gid), 0);
  setTimes(p("tree/sub/f.txt"), 1'000'000'000, 1'100'000'000);
  setTimes(p("single.txt"), 1'000'000'000, 1'100'000'000);
  setTimes(p("tree/link"), 1'000'000'000, 1'100'000'000);
  setTimes(p("tree/sub"), 1'200'000'000, 1'300'000'000);
  setTimes(p("tree"), 1'200'000'000, 1'300'000'000);
  // Replacing an existing target takes the same path through a temporary name.
  writeBytes(disk.path() + "/single.txt", "old");
  for (const char* entry : {"tree", "single.txt"}) {
    const FileOperationResult r =
        fileOperations().move(p(entry), disk.path() + "/" + entry, FileOperationFlags::fromValue(0x414), {});
    EXPECT_TRUE(r.done) << entry;
  }
  expectStamp(disk.path() + "/single.txt", 1'000'000'000, 1'100'000'000, uid, gid);
  expectStamp(disk.path() + "/tree/sub/f.txt", 1'000'000'000, 1'100'000'000, uid, gid);
  expectStamp(disk.path() + "/tree/link", 1'000'000'000, 1'100'000'000, uid, gid);
  expectStamp(disk.path() + "/tree/sub", 1'200'000'000, 1'300'000'000, 0, 0);
  expectStamp(disk.path() + "/tree", 1'200'000'000, 1'300'000'000, 0, 0);
  EXPECT_EQ(readBytes(disk.path() + "/single.txt"), "s");
}

// kill -9 in the middle of a copy that replaces a file: the old file is whole and nothing hidden is left.
TEST_F(FileOperationsTest, KilledReplacingCopyLeavesTheOldFileAndNoTemporaryFile) {
  const QByteArray big = randomBytes(4'000'000, 9);
  writeBytes(p("src.bin"), big);
  writeBytes(p("dst/target.bin"), "old");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const SourceFile in(p("src.bin"));
    CopyHooks hooks;
    hooks.progress = [](std::uint64_t, std::uint64_t) { ::kill(::getpid(), SIGKILL); };
    QString error;
    copyFileAtomically(in, p("dst/target.bin"), true, hooks, &error);
    ::_exit(0);  // not reached when the copy reported progress
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  EXPECT_EQ(readBytes(p("dst/target.bin")), "old");
  EXPECT_EQ(treeOf(p("dst")), QStringList({"target.bin"}));
}

// What a crash left with an older program (or on a file system without unnamed files) goes at the next copy
// into that folder; a temporary file some running copy holds, and names that are not ours, stay.
TEST_F(FileOperationsTest, NextCopyIntoAFolderRemovesStaleTemporaryFilesOnly) {
  writeBytes(p("src.txt"), "data");
  writeBytes(p("dst/.tulm-copy-stale001"), "left by a crash");
  writeBytes(p("dst/.tulm-copy-inuse001"), "being written");
  writeBytes(p("dst/.tulm-copy-Mine"), "not our pattern");
  writeBytes(p("dst/.tulm-copy-notours123"), "not our pattern");
  ASSERT_EQ(::symlink("x", QFile::encodeName(p("dst/.tulm-copy-oldlink1")).constData()), 0);
  setTimes(p("dst/.tulm-copy-oldlink1"), 1'000'000'000, 1'000'000'000);
  ASSERT_EQ(::symlink("x", QFile::encodeName(p("dst/.tulm-copy-newlink1")).constData()), 0);
  const int held = ::open(QFile::encodeName(p("dst/.tulm-copy-inuse001")).constData(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  const SourceFile in(p("src.txt"));
  QString error;
  EXPECT_EQ(copyFileAtomically(in, p("dst/new.txt"), false, {}, &error), CopyStatus::Done);
  ::close(held);
  EXPECT_EQ(treeOf(p("dst")), QStringList({".tulm-copy-Mine", ".tulm-copy-inuse001", ".tulm-copy-newlink1",
                                           ".tulm-copy-notours123", "new.txt"}));
}

// A copy into a folder the copy has made never replaces: a name taken meanwhile is left as it is and said so,
// and a stopped copy leaves no name behind.
TEST_F(FileOperationsTest, NewFileCopyNeverReplacesAndLeavesNothingWhenTakenOrStopped) {
  writeBytes(p("src.txt"), "data");
  ASSERT_EQ(::chmod(QFile::encodeName(p("src.txt")).constData(), 0640), 0);
  writeBytes(p("dst/taken"), "old");
  QDir().mkpath(p("dst/folder"));
  const int folder = ::open(QFile::encodeName(p("dst")).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  const QByteArray srcFolder = QFile::encodeName(dir_.path());
  const int from = ::open(srcFolder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const SourceFile in(from, "src.txt", entryInfoAt(from, "src.txt"));
  ASSERT_TRUE(in.ok());
  QString error;
  EXPECT_EQ(copyNewFileAt(in, folder, "new", {}, &error), CopyStatus::Done) << error.toStdString();
  EXPECT_EQ(readBytes(p("dst/new")), "data");
  EXPECT_EQ(statOf(p("dst/new")).st_mode & 0777, 0640u);
  for (const char* name : {"taken", "folder"}) {
    ::lseek(in.fd(), 0, SEEK_SET);
    EXPECT_EQ(copyNewFileAt(in, folder, name, {}, &error), CopyStatus::Taken) << name;
  }
  EXPECT_EQ(readBytes(p("dst/taken")), "old");
  const CopyHooks stop{nullptr, [] { return true; }};
  EXPECT_EQ(copyNewFileAt(in, folder, "stopped", stop, &error), CopyStatus::Stopped);
  EXPECT_EQ(treeOf(p("dst")), QStringList({"folder", "new", "taken"}));
  ::close(from);
  ::close(folder);
}

}  // namespace
}  // namespace tulm::platform
