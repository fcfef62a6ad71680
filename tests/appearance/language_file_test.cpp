// Reading language files: line ends, the length cut, missing lines, and the name that never reads a file.
#include "appearance/language_file.h"

#include <gtest/gtest.h>

#include "core/language_table.h"
#include "core/message_texts.h"
#include "program_folder_fixture.h"

namespace tulm::appearance {
namespace {

struct SplitCase {
  const char* name;
  QByteArray bytes;
  QStringList firstLines;
};

TEST(LanguageFileLines, EveryLineEndCountsAndLinesAreTakenVerbatim) {
  const SplitCase cases[] = {
      {"crlf", "a\r\nb\r\nc", {"a", "b", "c", ""}},
      {"lone lf", "a\nb\n", {"a", "b", ""}},
      {"lone cr", "a\rb\rc\r", {"a", "b", "c", ""}},
      {"mixed", "a\r\n\nb\r\rc", {"a", "", "b", "", "c"}},
      {"lf cr is two ends", "a\n\rb", {"a", "", "b"}},
      {"no trimming", "  a \t\r\n# not a comment\r\n\\n", {"  a \t", "# not a comment", "\\n"}},
      {"empty file", "", {"", ""}},
      {"8-bit bytes", "\xe4\xf6\xfc\xdf\r\n", {QString::fromLatin1("\xe4\xf6\xfc\xdf")}},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QStringList lines = splitLanguageLines(c.bytes);
    ASSERT_EQ(lines.size(), kLanguageLines);
    for (int i = 0; i < c.firstLines.size(); ++i) EXPECT_EQ(lines[i], c.firstLines[i]) << "line " << i;
  }
}

TEST(LanguageFileLines, ALongLineIsCutAndTheNextLineKeepsItsNumber) {
  const QByteArray bytes = QByteArray(5000, 'x') + "\r\nnext\r\n";
  const QStringList lines = splitLanguageLines(bytes);
  EXPECT_EQ(lines[0], QString(kLanguageLineLength, 'x'));
  EXPECT_EQ(lines[1], "next");
}

TEST(LanguageFileLines, AShortFileLeavesTheRestEmptyAndALongOneStopsAtTheLastLine) {
  QByteArray hundred;
  for (int i = 0; i < 100; ++i) hundred += "line " + QByteArray::number(i) + "\r\n";
  QStringList lines = splitLanguageLines(hundred);
  EXPECT_EQ(lines[99], "line 99");
  for (int i = 100; i < kLanguageLines; ++i) EXPECT_TRUE(lines[i].isEmpty()) << "line " << i;

  QByteArray tooMany;
  for (int i = 0; i < 500; ++i) tooMany += QByteArray::number(i) + "\n";
  lines = splitLanguageLines(tooMany);
  ASSERT_EQ(lines.size(), kLanguageLines);
  EXPECT_EQ(lines.last(), "431");
}

class LanguageFileRead : public test::ProgramFolderTest {};

TEST_F(LanguageFileRead, DefaultNeverReadsAFileAndAMissingFileIsNothing) {
  writeFile("Language/default.lng", "Minimieren\r\n");
  EXPECT_FALSE(readLanguageFile(dir_.path(), "default"));
  EXPECT_FALSE(readLanguageFile(dir_.path(), "Klingon"));
  writeFile("Language/Deutsch.lng", "Minimieren\r\n");
  const auto lines = readLanguageFile(dir_.path(), "Deutsch");
  ASSERT_TRUE(lines);
  EXPECT_EQ(lines->at(0), "Minimieren");
}

TEST(LanguageLineTable, EveryUsedLineHasTargetsAndTheMessageLinesAgreeWithTheMessageTexts) {
  for (int line = 0; line < kLanguageLines; ++line) {
    const bool unused = line == 7 || line == 100 || line == 391 || line == 392;
    EXPECT_EQ(targetsOf(line).empty(), unused) << "line " << line;
  }
  EXPECT_TRUE(targetsOf(kLanguageLines).empty());
  const LineTarget* ipx = findTarget(1, "IPX1", TextTarget::Caption);
  ASSERT_TRUE(ipx);
  EXPECT_EQ(ipx->line, 12);
  const LineTarget* chatTitle = findTarget(14, "", TextTarget::Title);
  ASSERT_TRUE(chatTitle);
  EXPECT_EQ(chatTitle->line, 12);

  // The message texts keep their built-ins beside the windows' texts: both must say the same.
  resetMessageTexts();
  int messages = 0;
  for (const LineTarget& t : languageLineTable()) {
    if (t.target != TextTarget::Message) continue;
    ++messages;
    EXPECT_TRUE(isMessageTextLine(t.line)) << "line " << t.line;
    EXPECT_EQ(messageText(MessageLine(t.line)), QString::fromUtf8(t.english)) << "line " << t.line;
  }
  EXPECT_EQ(messages, 56);
}

}  // namespace
}  // namespace tulm::appearance
