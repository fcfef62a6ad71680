#include "core/program_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace tulm {
namespace {

void put(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(ProgramFolder, TulmHomeThenAWritableShippedFolderThenTheUsersDataFolder) {
  struct Case {
    const char* home;
    bool shippedWritable;
    const char* expected;
  };
  const Case cases[] = {{"/tmp/t", false, "/tmp/t"},
                        {"/tmp/t/", true, "/tmp/t"},
                        {"", true, "/opt/tc"},
                        {"", false, "/home/u/.local/share/tulmcommander"}};
  for (const Case& c : cases)
    EXPECT_EQ(programFolderFor(c.home, "/opt/tc", c.shippedWritable, "/home/u/.local/share"), c.expected)
        << c.home << " " << c.shippedWritable;
}

TEST(ProgramFolder, TheInstalledLayoutShipsFromTheFolderAboveBin) {
  QTemporaryDir dir;
  const QString root = dir.path();
  QDir().mkpath(root + "/opt/bin");
  QDir().mkpath(root + "/opt/data");
  QDir().mkpath(root + "/build/bin/data");
  QDir().mkpath(root + "/other/bin");
  EXPECT_EQ(shippedFolderOf(root + "/opt/bin"), root + "/opt");
  EXPECT_EQ(shippedFolderOf(root + "/build/bin"), root + "/build/bin") << "a build keeps data/ beside the program";
  EXPECT_EQ(shippedFolderOf(root + "/other/bin"), root + "/other/bin");
}

class SeedProgramFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    put(shipped("data/itype.dat"), "shipped list");
    put(shipped("data/image.dll"), "library 2");
    put(shipped("data/ver.ver"), "1");
    put(shipped("Skins/blue.exs"), "skin");
    put(shipped("Language/deep/cz.lng"), "texts");
    QDir().mkpath(shipped("Skins/empty"));
  }
  QString shipped(const QString& relative) const { return dir_.path() + "/shipped/" + relative; }
  QString user(const QString& relative = {}) const { return dir_.path() + "/user/tulmcommander/" + relative; }

  QTemporaryDir dir_;
};

TEST_F(SeedProgramFolder, FirstStartCreatesTheFolderWithEverythingShipped) {
  ASSERT_EQ(seedProgramFolder(dir_.path() + "/shipped", user()), "");
  EXPECT_EQ(bytesOf(user("data/itype.dat")), "shipped list");
  EXPECT_EQ(bytesOf(user("data/image.dll")), "library 2");
  EXPECT_EQ(bytesOf(user("Skins/blue.exs")), "skin");
  EXPECT_EQ(bytesOf(user("Language/deep/cz.lng")), "texts");
  EXPECT_TRUE(QFileInfo(user("Skins/empty")).isDir());
  EXPECT_FALSE(QFileInfo::exists(user("data/image.dll.part")));
}

TEST_F(SeedProgramFolder, LaterStartsKeepTheUsersFilesAndRefreshOnlyTheProgramsOwn) {
  put(user("data/itype.dat"), "user's list");
  put(user("data/setup.dat"), "user's settings");
  put(user("Skins/blue.exs"), "user's skin");
  put(user("data/image.dll"), "library 1");
  put(user("data/ver.ver"), "0");
  ASSERT_EQ(seedProgramFolder(dir_.path() + "/shipped", user()), "");
  EXPECT_EQ(bytesOf(user("data/itype.dat")), "user's list");
  EXPECT_EQ(bytesOf(user("data/setup.dat")), "user's settings");
  EXPECT_EQ(bytesOf(user("Skins/blue.exs")), "user's skin");
  EXPECT_EQ(bytesOf(user("data/image.dll")), "library 2") << "an upgrade's library reaches the user's folder";
  EXPECT_EQ(bytesOf(user("data/ver.ver")), "1");
  EXPECT_EQ(bytesOf(user("Language/deep/cz.lng")), "texts") << "a file the user lacks is still added";
}

TEST_F(SeedProgramFolder, AFolderThatCannotBeMadeIsReported) {
  put(dir_.path() + "/blocked", "a file where the folder should be");
  EXPECT_NE(seedProgramFolder(dir_.path() + "/shipped", dir_.path() + "/blocked/tulmcommander"), "");
}

}  // namespace
}  // namespace tulm
