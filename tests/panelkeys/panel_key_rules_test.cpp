#include "panels/panel_key_rules.h"

#include <gtest/gtest.h>

namespace tulm {
namespace {

TEST(PanelKeyRules, TypingKeysGiveTheirCharacter) {
  struct Case {
    int key;
    Qt::KeyboardModifiers mods;
    const char* text;
  };
  const Case cases[] = {
      {Qt::Key_N, Qt::NoModifier, "n"},
      {Qt::Key_N, Qt::ShiftModifier, "n"},  // Shift+N is the plain key
      {Qt::Key_7, Qt::NoModifier, "7"},
      {'&', Qt::ShiftModifier, "7"},
      {Qt::Key_Plus, Qt::KeypadModifier, "+"},
      {Qt::Key_Plus, Qt::NoModifier, ""},  // the main keyboard's plus does nothing
      {Qt::Key_Period, Qt::KeypadModifier, "."},
      {Qt::Key_Period, Qt::NoModifier, ""},
      {Qt::Key_3, Qt::KeypadModifier, "3"},
      {Qt::Key_Slash, Qt::KeypadModifier, "/"},
      {Qt::Key_Space, Qt::NoModifier, ""},
      {Qt::Key_F5, Qt::NoModifier, ""},
      {Qt::Key_Tab, Qt::NoModifier, ""},
      {Qt::Key_Backspace, Qt::NoModifier, ""},
      {Qt::Key_Insert, Qt::NoModifier, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(typingCharacter(c.key, c.mods), QString(c.text)) << c.key;
}

TEST(PanelKeyRules, QuickSearchCyclesAndWraps) {
  const QStringList captions{"Music", "alpha", "mail", "Zed", "memo"};
  EXPECT_EQ(quickSearchIndex(captions, -1, 'm'), 0);
  EXPECT_EQ(quickSearchIndex(captions, 0, 'M'), 2);
  EXPECT_EQ(quickSearchIndex(captions, 2, 'M'), 4);
  EXPECT_EQ(quickSearchIndex(captions, 4, 'M'), 0);  // wraps to the first
  EXPECT_EQ(quickSearchIndex(captions, 1, 'Q'), -1);
  EXPECT_EQ(quickSearchIndex({"only"}, 0, 'o'), -1);  // the focused item itself never matches
  EXPECT_EQ(quickSearchIndex({}, -1, 'o'), -1);
}

}  // namespace
}  // namespace tulm
