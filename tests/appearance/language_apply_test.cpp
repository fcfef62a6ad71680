// Applying lines to registered texts of each kind, without a whole program.
#include <gtest/gtest.h>

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "appearance/language.h"
#include "appearance/language_file.h"

namespace tulm::appearance {
namespace {

TEST(LanguageApply, EachKindOfTargetTakesItsLineAndListsReturnToTheirEntry) {
  QWidget window;
  auto* label = new QLabel("Label", &window);
  auto* combo = new QComboBox(&window);
  combo->addItems({"a", "b", "c", "d", "e", "f", "g", "h", "i"});
  combo->setCurrentIndex(7);
  auto* group = new QGroupBox(&window);
  auto* buttons = new QButtonGroup(group);
  for (int i = 0; i < 2; ++i) buttons->addButton(new QRadioButton("r", group), i);
  buttons->button(1)->setChecked(true);
  QAction action("Entry");

  ThemedParts parts;
  parts.addText(&window, 0);
  parts.addText(label, 1);
  parts.addHint(label, 2);
  parts.addText(&action, 3);
  parts.addItem(combo, 4, 4);
  parts.addItem(combo, 9, 5);  // the list keeps its length
  parts.addItem(group, 1, 6);
  parts.addSelectionReset(combo, 4);
  parts.addSelectionReset(group, 0);
  SetupRecord setup{};
  applyLanguageLines(splitLanguageLines("Titel\nBeschriftung\nHinweis\nEintrag\nF\xfcnf\nneun\nzwei\n"), parts, setup);

  EXPECT_EQ(window.windowTitle(), "Titel");
  EXPECT_EQ(label->text(), "Beschriftung");
  EXPECT_EQ(label->toolTip(), "Hinweis");
  EXPECT_EQ(action.text(), "Eintrag");
  EXPECT_EQ(combo->itemText(4), QString::fromLatin1("F\xfcnf"));
  EXPECT_EQ(combo->count(), 9);
  EXPECT_EQ(combo->currentIndex(), 4);
  EXPECT_EQ(buttons->button(1)->text(), "zwei");
  EXPECT_TRUE(buttons->button(0)->isChecked());
  // Lines 430 and 431 were not in the file: the captions become empty.
  EXPECT_EQ(text(setup.text_tab_caption), "");
}

TEST(LanguageApply, TheButtonCaptionsComeFromTheLastTwoLinesCutToTheRecord) {
  QByteArray bytes;
  for (int i = 0; i < 430; ++i) bytes += "\r\n";
  bytes += QByteArray(300, 't') + "\r\nBild\r\n";
  ThemedParts parts;
  SetupRecord setup{};
  applyLanguageLines(splitLanguageLines(bytes), parts, setup);
  EXPECT_EQ(text(setup.text_tab_caption), QString(254, 't'));
  EXPECT_EQ(text(setup.image_tab_caption), "Bild");
}

}  // namespace
}  // namespace tulm::appearance
