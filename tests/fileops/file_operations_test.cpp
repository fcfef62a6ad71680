// The platform's move and delete: flag sets, volumes, and deletes that never leave the folder asked for.
#include "platform/file_operations.h"

#include <gtest/gtest.h>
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

}  // namespace
}  // namespace tulm::platform
