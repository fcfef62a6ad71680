#include "panels/command_rules.h"

#include <gtest/gtest.h>

namespace tulm {
namespace {

TEST(CommandRules, FirstMatchingRuleWins) {
  struct Case {
    const char* text;
    CommandKind kind;
    const char* argument;
  };
  const Case cases[] = {
      {"d:", CommandKind::Drive, "d:"},
      {"D:", CommandKind::Drive, "D:"},
      {"d:x", CommandKind::Open, "d:x"},
      {"www.example.org", CommandKind::WebAddress, "www.example.org"},
      {"WWW.EXAMPLE.ORG", CommandKind::WebAddress, "WWW.EXAMPLE.ORG"},
      {"Www.example.org", CommandKind::Open, "Www.example.org"},  // only the two spellings are addresses
      {"http://a", CommandKind::WebAddress, "http://a"},
      {"Http://a", CommandKind::Open, "Http://a"},
      {"https://a", CommandKind::WebAddress, "https://a"},
      {"CD...", CommandKind::DriveRoot, ""},
      {"cd ...", CommandKind::DriveRoot, ""},
      {"CD..", CommandKind::Parent, ""},
      {"cd..", CommandKind::Parent, ""},
      {"Cd ..", CommandKind::Parent, ""},
      {"CD sub dir", CommandKind::ChangeFolder, "sub dir"},
      {"CD /usr", CommandKind::ChangeFolder, "/usr"},
      {"rm a.txt", CommandKind::Remove, "a.txt"},
      {"DEL /tmp/x", CommandKind::Remove, "/tmp/x"},
      {"md new", CommandKind::MakeFolder, "new"},
      {"e.ver", CommandKind::Program, "e.ver"},
      {"e.preview max", CommandKind::Program, "e.preview max"},
      {"E.VER", CommandKind::Open, "E.VER"},  // the "e." commands are case-sensitive
      {"e.", CommandKind::Open, "e."},
      {"e.vers", CommandKind::Open, "e.vers"},
      {"ls -l", CommandKind::Open, "ls -l"},
  };
  for (const Case& c : cases) {
    const Command got = classifyCommand(c.text);
    EXPECT_EQ(got.kind, c.kind) << c.text;
    EXPECT_EQ(got.argument, QString(c.argument)) << c.text;
  }
}

TEST(CommandRules, ProgramLinesSplitLikeAShellWithoutInterpretingIt) {
  struct Case {
    const char* text;
    QStringList words;
  };
  const Case cases[] = {
      {"gedit a.txt", {"gedit", "a.txt"}},
      {"  spaced   out  ", {"spaced", "out"}},
      {"vi \"my file.txt\"", {"vi", "my file.txt"}},
      {"echo 'a \"b\"' c", {"echo", "a \"b\"", "c"}},
      {"touch a\\ b", {"touch", "a b"}},
      {"echo $(rm -rf x); ls", {"echo", "$(rm", "-rf", "x);", "ls"}},  // no substitution, no command lists
      {"echo \"\"", {"echo", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(splitCommandLine(c.text), c.words) << c.text;
}

TEST(CommandRules, RemoveNeverReachesTheShownFoldersOrAboveThem) {
  struct Case {
    const char* argument;
    const char* path;     // what is deleted, or
    const char* refusal;  // why nothing is
  };
  const char* dots = kRemoveDotsRefusal;
  const char* shown = kRemoveShownFolderRefusal;
  // The active panel shows /home/u/work, the other one /data/music.
  const Case cases[] = {
      {"a.txt", "/home/u/work/a.txt", ""},
      {"sub/a.txt", "/home/u/work/sub/a.txt", ""},
      {"sub//a.txt", "/home/u/work/sub/a.txt", ""},
      {"...", "/home/u/work/...", ""},  // a name of three dots is a name
      {"..old", "/home/u/work/..old", ""},
      {".hidden", "/home/u/work/.hidden", ""},
      {"/data/other", "/data/other", ""},  // a full path still works
      {"/home/u/workshop", "/home/u/workshop", ""},
      {"/data/music/x.mp3", "/data/music/x.mp3", ""},
      {"..", "", dots},
      {".", "", dots},
      {"../..", "", dots},
      {"inner/../..", "", dots},
      {"inner/..", "", dots},
      {"inner/.", "", dots},
      {"./a.txt", "", dots},
      {"/home/u/../x", "", dots},
      {"", "", shown},  // the folder itself
      {"/home/u/work", "", shown},
      {"/home/u/work/", "", shown},
      {"/home", "", shown},
      {"/", "", shown},
      {"//", "", shown},
      {"/data/music", "", shown},  // the other panel's folder
      {"/data", "", shown},
  };
  for (const Case& c : cases) {
    const RemoveTarget got = removeTarget(c.argument, "/home/u/work", {"/home/u/work", "/data/music"});
    EXPECT_EQ(got.path, QString(c.path)) << c.argument;
    EXPECT_EQ(got.refusal, QString(c.refusal)) << c.argument;
  }
}

TEST(CommandRules, PickListHoldsTheCommandsInOrder) {
  const QStringList& items = pickListCommands();
  EXPECT_EQ(items.size(), 29);
  EXPECT_EQ(items.first(), "about");
  EXPECT_EQ(items.last(), "ver");
  for (const QString& item : items)
    EXPECT_EQ(classifyCommand("e." + item).kind, CommandKind::Program) << item.toStdString();
}

}  // namespace
}  // namespace tulm
