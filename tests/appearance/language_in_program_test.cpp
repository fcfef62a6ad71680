// The active language in the whole program: which windows' texts a file reaches, and what stays built in.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QMenu>
#include <QRadioButton>
#include <algorithm>
#include <map>
#include <optional>

#include "app/startup.h"
#include "appearance/language_file.h"
#include "core/language_table.h"
#include "core/message_texts.h"
#include "core/settings_files.h"
#include "core/settings_records.h"
#include "program_folder_fixture.h"
#include "shell/main_window.h"

namespace tulm {
namespace {

class LanguageInProgramTest : public test::ProgramFolderTest {
 protected:
  void TearDown() override {
    running_.reset();
    resetMessageTexts();
    ProgramFolderTest::TearDown();
  }
  void start(const QString& language) {
    LangRecord lang = defaultLangRecord();
    setText(lang.language_name, language);
    writeFile("data/lang.dat", QByteArray(reinterpret_cast<const char*>(&lang), sizeof lang));
    running_ = startProgram({});
  }
  // A file whose line n reads "L<n>", for the first `count` lines.
  static QByteArray numberedFile(int count) {
    QByteArray bytes;
    for (int i = 0; i < count; ++i) bytes += "L" + QByteArray::number(i) + "\r\n";
    return bytes;
  }
  // An entry of the main menu (the viewers' menus have entries of the same names).
  QAction* menuEntry(const char* name) {
    return running_->mainWindow->findChild<QMenu*>("pm_main")->findChild<QAction*>(name);
  }
  QComboBox* combo(int window, const char* name) { return running_->window(window)->findChild<QComboBox*>(name); }

  std::unique_ptr<RunningProgram> running_;
};

// What the table says of a registered text, or null when no target of its line is this control's.
std::optional<LineTarget> tableEntry(const ThemedParts::Text& text) {
  QObject* control = text.control;
  QWidget* widget = qobject_cast<QWidget*>(control);
  int windowClass = 1;
  QString name = control->objectName();
  TextTarget target = text.part == ThemedParts::Part::Hint   ? TextTarget::Hint
                      : text.part == ThemedParts::Part::Item ? TextTarget::Item
                                                             : TextTarget::Caption;
  if (widget && widget->isWindow() && name.startsWith("TForm")) {
    windowClass = name.mid(5).toInt();
    name.clear();
    target = TextTarget::Title;
  } else {
    for (QObject* up = control->parent(); up; up = up->parent())
      if (auto* w = qobject_cast<QWidget*>(up); w && w->isWindow() && w->objectName().startsWith("TForm")) {
        windowClass = w->objectName().mid(5).toInt();
        break;
      }
  }
  for (const LineTarget& t : targetsOf(text.line))
    if (t.windowClass == windowClass && t.target == target && t.item == text.item && name == t.control) return t;
  return std::nullopt;
}

QString currentText(const ThemedParts::Text& text) {
  QObject* c = text.control;
  if (text.part == ThemedParts::Part::Hint) return c->property("toolTip").toString();
  if (text.part == ThemedParts::Part::Item) {
    if (auto* box = qobject_cast<QComboBox*>(c)) return box->itemText(text.item);
    return c->findChildren<QRadioButton*>().value(text.item)->text();
  }
  if (auto* w = qobject_cast<QWidget*>(c); w && w->isWindow()) return w->windowTitle();
  return c->property("text").toString();
}

TEST_F(LanguageInProgramTest, EveryRegisteredTextIsItsLinesTargetAndShowsTheTablesEnglish) {
  start("default");
  const auto& texts = running_->program.themes().texts();
  ASSERT_GT(texts.size(), 60u);
  for (const ThemedParts::Text& text : texts) {
    ASSERT_TRUE(text.control);
    const std::optional<LineTarget> entry = tableEntry(text);
    ASSERT_TRUE(entry) << "line " << text.line << " is not " << text.control->objectName().toStdString();
    EXPECT_EQ(currentText(text), QString::fromUtf8(entry->english)) << "line " << text.line;
  }
}

TEST_F(LanguageInProgramTest, DefaultKeepsTheBuiltInTextsEvenWithAFileNamedDefault) {
  writeFile("Language/default.lng", numberedFile(432));
  start("default");
  EXPECT_EQ(menuEntry("IPX1")->text(), "IPX");
  EXPECT_EQ(messageText(MessageLine::CopyTitle), "Copy");
  EXPECT_EQ(text(running_->program.setup().text_tab_caption), "text");
}

TEST_F(LanguageInProgramTest, OneLineReachesEveryTargetAndTheListsGoBackToTheirEntry) {
  writeFile("Language/Test.lng", numberedFile(432));
  start("Test");
  EXPECT_EQ(menuEntry("IPX1")->text(), "L12");
  EXPECT_EQ(running_->window(14)->windowTitle(), "L12");
  EXPECT_EQ(messageText(MessageLine::CopyTitle), "L287");
  EXPECT_EQ(text(running_->program.setup().image_tab_caption), "L431");
  QComboBox* priority = combo(6, "ComboBox1");
  QComboBox* signIn = combo(7, "ComboBox1");
  EXPECT_EQ(priority->itemText(4), "L269");
  EXPECT_EQ(priority->currentIndex(), 2);
  EXPECT_EQ(signIn->count(), 2);
  EXPECT_EQ(signIn->currentIndex(), 1);
  auto* modes = running_->window(9)->findChild<QGroupBox*>("RadioGroup1");
  EXPECT_EQ(modes->findChildren<QRadioButton*>().value(3)->text(), "L284");
  EXPECT_TRUE(modes->findChildren<QRadioButton*>().value(0)->isChecked());
}

TEST_F(LanguageInProgramTest, EveryControlAndEntryOfTheMainWindowTheTableNamesTakesItsLine) {
  writeFile("Language/Test.lng", numberedFile(432));
  start("Test");
  // The main window with its tool bars, title bar, panels, viewer area and menus; the dialogs are other windows.
  QWidget* main = running_->mainWindow.get();
  auto inViewer = [main](QObject* o) {
    for (; o; o = o->parent()) {
      if (o == main) return true;
      if (auto* w = qobject_cast<QWidget*>(o); w && w->isWindow() && w->objectName().startsWith("TForm")) break;
    }
    return false;
  };
  std::vector<std::string> untouched;
  int seen = 0;
  for (const LineTarget& t : languageLineTable()) {
    if (t.windowClass != 1 || (t.target != TextTarget::Caption && t.target != TextTarget::Hint)) continue;
    const bool hint = t.target == TextTarget::Hint;
    for (QObject* control : running_->mainWindow->findChildren<QObject*>(t.control)) {
      if (!inViewer(control)) continue;
      if (auto* submenu = qobject_cast<QMenu*>(control)) control = submenu->menuAction();  // its entry
      if (!qobject_cast<QWidget*>(control) && !qobject_cast<QAction*>(control)) continue;
      ++seen;
      if (control->property(hint ? "toolTip" : "text").toString() != "L" + QString::number(t.line))
        untouched.push_back(std::string(t.control) + (hint ? " hint" : " caption"));
    }
  }
  EXPECT_GT(seen, 100);
  EXPECT_TRUE(untouched.empty()) << [&] {
    std::string all;
    for (const std::string& u : untouched) all += u + ", ";
    return all;
  }();
}

TEST_F(LanguageInProgramTest, EveryEntryOfTheMainAndViewerMenusHasItsOwnLine) {
  start("default");
  // Entries the line table has no line for: the preview's percentages, the hidden Esc of the text menu, and the
  // channels of the image menu's splits.
  auto lineless = [](QAction* a) {
    auto* menu = qobject_cast<QMenu*>(a->parent());
    return QStringList{"N25", "N50", "N75", "Esc1"}.contains(a->objectName()) ||
           (menu && menu->objectName().startsWith("SplitTo"));
  };
  std::map<QString, std::string> lines;  // entry name -> the menu it was seen in
  std::vector<std::string> wrong;
  for (const char* name : {"pm_main", "pm_app", "pm_preview", "pm_image", "pm_text"}) {
    auto* menu = running_->mainWindow->findChild<QMenu*>(name);
    ASSERT_TRUE(menu) << name;
    for (QAction* a : menu->findChildren<QAction*>()) {
      if (a->isSeparator() || a == menu->menuAction() || lineless(a)) continue;
      const QString entry = a->objectName();
      const std::string where = std::string(name) + " \"" + a->text().toStdString() + "\"";
      if (!findTarget(1, entry, TextTarget::Caption) || lines.count(entry)) wrong.push_back(where);
      lines[entry] = where;
    }
  }
  EXPECT_TRUE(wrong.empty()) << [&] {
    std::string all;
    for (const std::string& w : wrong) all += w + ", ";
    return all;
  }();
}

TEST_F(LanguageInProgramTest, AHundredLineFileEmptiesEveryLaterTarget) {
  writeFile("Language/Short.lng", numberedFile(100));
  start("Short");
  EXPECT_EQ(menuEntry("Exit1")->text(), "L28");
  EXPECT_EQ(running_->window(6)->windowTitle(), "");
  EXPECT_EQ(messageText(MessageLine::CopyTitle), "");
  EXPECT_EQ(text(running_->program.setup().text_tab_caption), "");
  EXPECT_EQ(combo(7, "ComboBox1")->itemText(1), "");
}

TEST_F(LanguageInProgramTest, TheShippedGermanFileIsCompleteAndApplied) {
  installShippedResources();
  const std::optional<QStringList> german = appearance::readLanguageFile(dir_.path(), "Deutsch");
  ASSERT_TRUE(german);
  for (int line = 0; line < kLanguageLines; ++line)
    EXPECT_EQ(german->at(line).isEmpty(), targetsOf(line).empty()) << "line " << line;
  start("Deutsch");
  EXPECT_EQ(menuEntry("Exit1")->text(), "Beenden");
  EXPECT_EQ(running_->window(7)->windowTitle(), "Konto");
  EXPECT_EQ(messageText(MessageLine::FileFolder), "DATEIORDNER");
}

TEST(ShippedLanguages, TheEnglishFileIsTheLineTableItself) {
  const std::optional<QStringList> english =
      appearance::readLanguageFile(qEnvironmentVariable("TULM_SOURCE_DIR") + "/resources", "English");
  ASSERT_TRUE(english);
  for (int line = 0; line < kLanguageLines; ++line) EXPECT_EQ(english->at(line), builtInLine(line)) << "line " << line;
}

}  // namespace
}  // namespace tulm
