#include "core/settings_files.h"

#include <gtest/gtest.h>

#include <QFile>
#include <cstring>

#include "core/program_folder.h"
#include "program_folder_fixture.h"

namespace tulm {
namespace {

using test::ProgramFolderTest;

template <class R>
QByteArray bytesOf(const R& r) {
  return QByteArray(reinterpret_cast<const char*>(&r), sizeof r);
}

std::uint32_t u32At(const QByteArray& b, int off) {
  std::uint32_t v;
  std::memcpy(&v, b.constData() + off, 4);
  return v;
}

TEST(SettingsRecords, DefaultsLieAtTheirOffsets) {
  const QByteArray setup = bytesOf(defaultSetupRecord());
  struct Case {
    int offset;
    std::uint32_t value;
  };
  // A sample across the record: sizes, colours and the last field.
  for (Case c :
       {Case{768, 8}, Case{1028, 8}, Case{1036, 0x0000FF}, Case{1048, 0x0071FF}, Case{1064, 0x400000}, Case{1084, 8},
        Case{1096, 0x7C522C}, Case{1164, 0}, Case{1424, 8}, Case{1752, 0x338EFF}, Case{1800, 0xCA90FD}, Case{2068, 10}})
    EXPECT_EQ(u32At(setup, c.offset), c.value) << "offset " << c.offset;
  EXPECT_EQ(setup.mid(510, 14), QByteArray("MS Sans Serif\0", 14));
  EXPECT_EQ(setup.mid(772, 8), QByteArray("Verdana\0", 8));
  EXPECT_EQ(setup.mid(1491, 5), QByteArray("text\0", 5));
  EXPECT_EQ(setup.mid(1807, 6), QByteArray("image\0", 6));
  EXPECT_EQ(setup[1062], 1);  // no automatic update
  EXPECT_EQ(setup[1092], 1);
  EXPECT_EQ(setup[1804], 1);
  EXPECT_EQ(setup[2064], 0);

  const QByteArray lang = bytesOf(defaultLangRecord("ann"));
  EXPECT_EQ(lang.mid(0, 8), QByteArray("default\0", 8));
  EXPECT_EQ(lang.mid(255, 8), QByteArray("default\0", 8));
  EXPECT_EQ(u32At(lang, 768), 25u);
  EXPECT_EQ(u32At(lang, 772), 1u);
  EXPECT_EQ(lang.mid(1031, 11), QByteArray("tcommander\0", 11));
  EXPECT_EQ(lang.mid(1286, 255), QByteArray(255, 0));  // the password is kept in the secret store
  EXPECT_EQ(lang[1541], 1);
  EXPECT_FALSE(text(defaultLangRecord().smtp_host).isEmpty());
}

TEST(SettingsRecords, LongTextsAreCutWithoutSplittingACharacter) {
  RecordText field;
  setText(field, QString(300, 'a'));
  EXPECT_EQ(text(field).size(), 254);
  EXPECT_EQ(field[254], 0);
  // 127 two-byte characters take 254 bytes; a 128th cannot fit at all.
  setText(field, QString(128, QChar(0x00E9)));
  EXPECT_EQ(text(field), QString(127, QChar(0x00E9)));
  setText(field, "x" + QString(128, QChar(0x00E9)));  // 1 + 2*126 = 253, the next would need 255
  EXPECT_EQ(text(field), "x" + QString(126, QChar(0x00E9)));
}

class SettingsFilesTest : public ProgramFolderTest {};

TEST_F(SettingsFilesTest, ShortSetupFileFillsOnlyWhatItHolds) {
  SetupRecord full = defaultSetupRecord();
  writeFile("data/setup.dat", bytesOf(full).left(1000));
  SetupRecord r;
  ASSERT_TRUE(readSetupRecord(programPath("data/setup.dat"), r));
  EXPECT_EQ(text(r.command_font_name), "Verdana");  // before offset 1000: from the file
  EXPECT_EQ(r.panel_font_size, 8);
  EXPECT_EQ(r.view_color, 0u);  // offset 1048 and on: zero, not the default
  EXPECT_EQ(r.button_font_size, 0);
}

TEST_F(SettingsFilesTest, MissingFileReportsFalse) {
  SetupRecord r;
  EXPECT_FALSE(readSetupRecord(programPath("data/setup.dat"), r));
}

}  // namespace
}  // namespace tulm
