// The Options dialog and the name picker: copy-in and copy-back, the pair rules, the listing rules, and the
// restart when a new language or skin was picked.
#include "appearance/options_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include "app/startup.h"
#include "appearance/name_list.h"
#include "appearance/name_picker.h"
#include "fake_shell.h"
#include "modal.h"
#include "panels/file_panel.h"
#include "panels/folder_list.h"
#include "program_folder_fixture.h"
#include "shell/main_window.h"
#include "ui/picture.h"
#include "viewers/viewer_engine.h"

namespace tulm {
namespace {

using appearance::PickerMode;

QCheckBox* checkBox(QWidget* dialog, int number) {
  return dialog->findChild<QCheckBox*>(QString("CheckBox%1").arg(number));
}

// On the box's indicator: a click beyond a short caption's text does not toggle it.
void click(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }

class NameListTest : public test::ProgramFolderTest {};

TEST_F(NameListTest, ListsFilesOfItsExtensionInAnyCaseAndNoFolders) {
  writeFile("Language/Deutsch.LNG", "x");
  writeFile("Language/Cesky.lng", "x");
  writeFile("Language/notes.txt", "x");
  writeFile("Language/Trap.lng/inside.lng", "x");
  writeFile("Skins/Blue.exs", "x");
  QStringList languages = appearance::installedNames(dir_.path(), PickerMode::Language);
  ASSERT_EQ(languages.size(), 3);
  EXPECT_EQ(languages[0], "DEFAULT - English");
  languages.removeFirst();
  languages.sort();
  EXPECT_EQ(languages, QStringList({"Cesky", "Deutsch"}));
  EXPECT_EQ(appearance::installedNames(dir_.path(), PickerMode::Skin), QStringList({"Default", "Blue"}));
  EXPECT_EQ(appearance::installedNames(dir_.path() + "/none", PickerMode::Skin), QStringList({"Default"}));
}

TEST_F(NameListTest, ThePickerSelectsTheCurrentNameOrTheFirstAndBothKeysConfirm) {
  writeFile("Skins/Blue.exs", "x");
  SetupRecord setup{};
  appearance::NamePicker picker(setup);
  auto* list = picker.findChild<QListWidget*>("ListBox1");
  struct Case {
    const char* current;
    Qt::Key key;
    const char* chosen;
  } cases[] = {
      {"Blue", Qt::Key_Escape, "Blue"}, {"Gone", Qt::Key_Return, "default"}, {"default", Qt::Key_Escape, "default"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    picker.setMode(PickerMode::Skin);
    picker.setName(c.current);
    test::ModalAction act("TForm22", [&](QWidget* w) {
      EXPECT_TRUE(w->findChild<QWidget*>("Panel1")->isVisible());
      QTest::keyClick(list, c.key);
    });
    picker.exec();
    EXPECT_EQ(picker.name(), c.chosen);
  }
  // The title bar's close button makes no choice.
  picker.setName("Blue");
  test::ModalAction close("TForm22", [&](QWidget* w) {
    list->setCurrentRow(0);
    w->close();
  });
  picker.exec();
  EXPECT_EQ(picker.name(), "Blue");
}

TEST_F(NameListTest, TheDownloadPanelOpensTheSkinPageInTheBrowser) {
  test::ScopedRecordingShell shell;
  SetupRecord setup{};
  appearance::NamePicker picker(setup);
  picker.setMode(PickerMode::Skin);
  test::ModalAction act("TForm22", [&](QWidget* w) {
    QTest::mouseClick(w->findChild<ui::Picture*>("Panel1"), Qt::LeftButton);
    QTest::keyClick(w, Qt::Key_Return);
  });
  picker.exec();
  ASSERT_EQ(shell.calls.size(), 1u);
  EXPECT_EQ(shell.calls[0].kind, test::RecordingShell::Call::Document);
  EXPECT_EQ(shell.calls[0].target, appearance::NamePicker::kSkinPage);
}

TEST(OptionsPairRules, OfAnEnabledPairExactlyOneIsCheckedAndADisabledPairKeepsItsState) {
  SetupRecord setup{};
  appearance::OptionsDialog dialog(setup);
  QCheckBox* caption = checkBox(&dialog, 14);
  QCheckBox* strings = checkBox(&dialog, 15);
  QCheckBox* exts = checkBox(&dialog, 16);
  ASSERT_TRUE(caption->isChecked() && strings->isChecked() && !exts->isChecked());
  click(strings);
  EXPECT_FALSE(strings->isChecked());
  EXPECT_TRUE(exts->isChecked());
  click(caption);
  EXPECT_FALSE(strings->isEnabled());
  EXPECT_FALSE(exts->isEnabled());
  EXPECT_TRUE(exts->isChecked());
  EXPECT_FALSE(strings->isChecked());
  // On again, the pair is enabled with the state it kept.
  click(caption);
  EXPECT_TRUE(strings->isEnabled() && exts->isEnabled());
  EXPECT_TRUE(exts->isChecked() && !strings->isChecked());
  // Switched on with neither box of the pair checked, the caption checks Strings.
  click(caption);
  exts->setChecked(false);
  EXPECT_TRUE(strings->isChecked());  // the rule of Exts still runs while disabled
  strings->blockSignals(true);
  strings->setChecked(false);
  strings->blockSignals(false);
  click(caption);
  EXPECT_TRUE(strings->isChecked());
  EXPECT_FALSE(exts->isChecked());
}

class OptionsInProgramTest : public test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    running_ = startProgram({});
  }
  void TearDown() override {
    running_.reset();
    ProgramFolderTest::TearDown();
  }
  Program& program() { return running_->program; }
  void openOptions(std::function<void(QWidget*)> act) {
    test::ModalAction action("TForm21", std::move(act));
    program().commands().run(CommandId::Options);
  }

  test::ScopedRecordingShell shell_;
  std::unique_ptr<RunningProgram> running_;
};

TEST_F(OptionsInProgramTest, ConfirmedValuesReachTheRecordsListsAndTimerAndComeBackNextTime) {
  program().lang().hot_track_off = 1;
  openOptions([](QWidget* w) {
    EXPECT_FALSE(checkBox(w, 6)->isChecked());  // hot track is the inverse of the stored flag
    click(checkBox(w, 6));
    click(checkBox(w, 1));
    click(checkBox(w, 2));
    click(checkBox(w, 3));
    EXPECT_TRUE(checkBox(w, 21)->isChecked());
    click(checkBox(w, 21));  // "MP : Show Dialog" off: the play-list question stops asking
    w->findChild<QLineEdit*>("Edit3")->setText("50");
    w->findChild<QLineEdit*>("Edit1")->setText("Texte");
    w->findChild<QSpinBox*>("den")->setValue(12);
    w->findChild<QSpinBox*>("CSpinEdit4")->setValue(20);
    QTest::keyClick(w->findChild<QLineEdit*>("Edit1"), Qt::Key_Return);
  });
  const SetupRecord& setup = program().setup();
  EXPECT_EQ(program().lang().hot_track_off, 0);
  EXPECT_EQ(setup.text_border_2d, 1);
  EXPECT_EQ(setup.text_save_no_prompt, 1);
  EXPECT_EQ(text(setup.text_tab_caption), "Texte");
  EXPECT_EQ(setup.menu_font_size, 12);
  EXPECT_EQ(setup.text_font_size, 20);
  MainWindow& main = *running_->mainWindow;
  EXPECT_TRUE(main.panel(1).list()->gridLines());
  EXPECT_TRUE(main.panel(2).list()->gridLines());
  ASSERT_TRUE(program().find<ViewerEngine>());
  EXPECT_EQ(program().find<ViewerEngine>()->t_execute()->interval(), 100);
  EXPECT_TRUE(running_->window(20)->findChild<QCheckBox*>("check")->isChecked());
  EXPECT_TRUE(shell_.calls.empty());  // nothing to restart for
  // Ticked in the question itself, the box shows in the options the next time.
  running_->window(20)->findChild<QCheckBox*>("check")->setChecked(false);

  openOptions([](QWidget* w) {
    EXPECT_TRUE(checkBox(w, 6)->isChecked());
    EXPECT_TRUE(checkBox(w, 1)->isChecked());
    EXPECT_EQ(w->findChild<QLineEdit*>("Edit3")->text(), "100");
    EXPECT_EQ(w->findChild<QSpinBox*>("den")->value(), 12);
    EXPECT_TRUE(checkBox(w, 21)->isChecked());
    w->findChild<QLineEdit*>("Edit3")->setText("abc");
    click(checkBox(w, 2));
    QTest::mouseClick(w->findChild<ui::Picture*>("yes"), Qt::LeftButton);
  });
  EXPECT_EQ(program().find<ViewerEngine>()->t_execute()->interval(), 500);
  EXPECT_EQ(setup.text_border_2d, 0);
}

TEST_F(OptionsInProgramTest, CancelDropsTheChangesButAPickedSkinStillRestarts) {
  SetupRecord skin = program().setup();
  skin.command_color = 0x00123456;
  writeFile("Skins/Blue.exs", QByteArray(reinterpret_cast<const char*>(&skin), sizeof skin));
  openOptions([](QWidget* w) {
    click(checkBox(w, 2));
    test::ModalAction pick("TForm22", [](QWidget* picker) {
      EXPECT_EQ(picker->windowTitle(), "SKINS");
      auto* list = picker->findChild<QListWidget*>("ListBox1");
      list->setCurrentItem(list->findItems("Blue", Qt::MatchExactly).value(0));
      QTest::mouseClick(picker->findChild<ui::Picture*>("yes"), Qt::LeftButton);
    });
    QTest::mouseClick(w->findChild<ui::Picture*>("Image2"), Qt::LeftButton);
    EXPECT_EQ(w->findChild<QWidget*>("Image2")->toolTip(), "Blue");
    QTest::keyClick(w, Qt::Key_Escape);
  });
  EXPECT_EQ(program().setup().text_border_2d, 0);
  EXPECT_EQ(text(program().lang().skin_name), "Blue");
  ASSERT_EQ(shell_.calls.size(), 1u);
  EXPECT_EQ(shell_.calls[0].kind, test::RecordingShell::Call::Program);
  EXPECT_EQ(readFile("data/setup.dat"), QByteArray(reinterpret_cast<const char*>(&skin), sizeof skin));
}

TEST_F(OptionsInProgramTest, TheSameSkinAndLanguageConfirmedDoNotRestartButANewLanguageDoes) {
  writeFile("Language/Deutsch.lng", "Minimieren\r\n");
  openOptions([](QWidget* w) {
    test::ModalAction pick("TForm22", [](QWidget* picker) {
      EXPECT_FALSE(picker->findChild<QWidget*>("Panel1")->isVisible());
      QTest::keyClick(picker->findChild<QListWidget*>("ListBox1"), Qt::Key_Return);
    });
    QTest::mouseClick(w->findChild<ui::Picture*>("Image1"), Qt::LeftButton);
    QTest::keyClick(w, Qt::Key_Return);
  });
  EXPECT_TRUE(shell_.calls.empty());
  openOptions([](QWidget* w) {
    test::ModalAction pick("TForm22", [](QWidget* picker) {
      auto* list = picker->findChild<QListWidget*>("ListBox1");
      list->setCurrentRow(1);
      QTest::keyClick(list, Qt::Key_Return);
    });
    QTest::mouseClick(w->findChild<ui::Picture*>("Image1"), Qt::LeftButton);
    QTest::keyClick(w, Qt::Key_Return);
  });
  EXPECT_EQ(text(program().lang().language_name), "Deutsch");
  EXPECT_EQ(shell_.calls.size(), 1u);
  // The record went to disk with the new name before the restart.
  LangRecord written{};
  const QByteArray bytes = readFile("data/lang.dat");
  ASSERT_EQ(bytes.size(), int(sizeof written));
  memcpy(&written, bytes.constData(), sizeof written);
  EXPECT_EQ(text(written.language_name), "Deutsch");
}

}  // namespace
}  // namespace tulm
