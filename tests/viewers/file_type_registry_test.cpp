#include "platform/file_type_registry.h"

#include <gtest/gtest.h>

#include <QStandardPaths>

#include "program_folder_fixture.h"

namespace tulm {
namespace {

class FileTypeRegistryTest : public test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    for (const char* v : {"XDG_DATA_HOME", "XDG_CONFIG_HOME"}) saved_.push_back({v, qgetenv(v)});
    qputenv("XDG_DATA_HOME", path("share").toUtf8());
    qputenv("XDG_CONFIG_HOME", path("config").toUtf8());
  }
  void TearDown() override {
    for (auto& [name, value] : saved_) qputenv(name, value);
    ProgramFolderTest::TearDown();
  }
  QString text(const QString& relative) const { return QString::fromUtf8(readFile(relative)); }
  std::vector<std::pair<const char*, QByteArray>> saved_;
};

TEST_F(FileTypeRegistryTest, KnownExtensionsJoinOneEntryPerProgIdAndBecomeDefaults) {
  auto& reg = platform::fileTypes();
  ASSERT_TRUE(reg.createAssociation("Text File", "Tulm_corvand_1", 1, "/opt/tulm/tulmcommander", ".TXT"));
  ASSERT_TRUE(reg.createAssociation("Text File", "Tulm_corvand_1", 1, "/opt/tulm/tulmcommander", ".INI"));
  const QString entry = text("share/applications/Tulm_corvand_1.desktop");
  EXPECT_TRUE(entry.startsWith("[Desktop Entry]\n"));
  EXPECT_TRUE(entry.contains("\nComment=Text File\n"));
  EXPECT_TRUE(entry.contains("\nExec=\"/opt/tulm/tulmcommander\" %f\n"));
  EXPECT_TRUE(entry.contains("\nIcon=" + path("data/ico1.ico") + "\n"));
  EXPECT_TRUE(entry.contains("text/plain;"));
  EXPECT_EQ(entry.count("\nExec="), 1);
  EXPECT_EQ(entry.count("text/plain"), 1);  // INI and TXT may share a type; it is listed once

  const QString apps = text("config/mimeapps.list");
  EXPECT_TRUE(apps.contains("[Default Applications]\ntext/plain=Tulm_corvand_1.desktop;"));
  EXPECT_TRUE(apps.contains("[Added Associations]"));
}

TEST_F(FileTypeRegistryTest, KnowsWhenAnExtensionIsAlreadyOpenedByThisProgram) {
  auto& reg = platform::fileTypes();
  EXPECT_FALSE(reg.hasAssociation("Tulm_corvand_1", "/opt/tulm/tulmcommander", ".TXT"));
  ASSERT_TRUE(reg.createAssociation("Text File", "Tulm_corvand_1", 1, "/opt/tulm/tulmcommander", ".TXT"));
  EXPECT_TRUE(reg.hasAssociation("Tulm_corvand_1", "/opt/tulm/tulmcommander", ".TXT"));
  EXPECT_FALSE(reg.hasAssociation("Tulm_corvand_1", "/moved/tulmcommander", ".TXT"));  // the program moved
  // Another program made the default since: ours is no longer what opens the type.
  writeFile("config/mimeapps.list", "[Default Applications]\ntext/plain=editor.desktop;\n");
  EXPECT_FALSE(reg.hasAssociation("Tulm_corvand_1", "/opt/tulm/tulmcommander", ".TXT"));
}

TEST_F(FileTypeRegistryTest, KeepsOtherDefaultsOfTheUser) {
  writeFile("config/mimeapps.list",
            "[Default Applications]\nimage/png=viewer.desktop;\ntext/plain=editor.desktop;\n\n"
            "[Added Associations]\ntext/plain=editor.desktop;\n");
  ASSERT_TRUE(platform::fileTypes().createAssociation("Text File", "Tulm_corvand_1", 1, "/x/tc", ".TXT"));
  const QString apps = text("config/mimeapps.list");
  EXPECT_TRUE(apps.contains("image/png=viewer.desktop;"));
  EXPECT_TRUE(apps.contains("[Default Applications]\nimage/png=viewer.desktop;\ntext/plain=Tulm_corvand_1.desktop;\n"));
  EXPECT_TRUE(apps.contains("[Added Associations]\ntext/plain=Tulm_corvand_1.desktop;editor.desktop;\n"));
}

TEST_F(FileTypeRegistryTest, UnknownExtensionGetsAMimeTypeOfOurOwn) {
  ASSERT_TRUE(platform::fileTypes().createAssociation("Musik File", "Tulm_corvand_3", 3, "/x/tc", ".TULMNOSUCHEXT"));
  const QString package = text("share/mime/packages/tulm-commander.xml");
  EXPECT_TRUE(package.contains("type=\"application/x-tulm-tulmnosuchext\"")) << package.toStdString();
  EXPECT_TRUE(package.contains("pattern=\"*.tulmnosuchext\""));
  EXPECT_TRUE(package.contains("<comment>Musik File</comment>"));
  if (!QStandardPaths::findExecutable("update-mime-database").isEmpty()) {
    EXPECT_TRUE(exists("share/mime/application/x-tulm-tulmnosuchext.xml"));
  }
  EXPECT_TRUE(text("share/applications/Tulm_corvand_3.desktop").contains("MimeType=application/x-tulm-tulmnosuchext;"));
  EXPECT_TRUE(text("config/mimeapps.list").contains("application/x-tulm-tulmnosuchext=Tulm_corvand_3.desktop;"));
}

TEST(DesktopExecLine, QuotesEveryCharacterThatCouldChangeTheCommand) {
  const struct {
    const char* program;
    const char* exec;
  } cases[] = {
      {"/opt/tc/tulm", R"("/opt/tc/tulm" %f)"},
      {"/home/a b/tulm", R"("/home/a b/tulm" %f)"},
      {"/x/$(rm -rf ~)/`id`/tulm", R"("/x/\\$(rm -rf ~)/\\`id\\`/tulm" %f)"},
      {"/x/\"q\"/tulm", R"("/x/\\"q\\"/tulm" %f)"},
      {"/x/back\\slash", R"("/x/back\\\\slash" %f)"},
      {"/x/100%/tulm", R"("/x/100%%/tulm" %f)"},
      {"/x/new\nline", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::desktopExecLine(c.program), c.exec) << c.program;
}

}  // namespace
}  // namespace tulm
