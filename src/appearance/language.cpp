// Applying a language file's lines to the windows that registered their texts.
#include "appearance/language.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "appearance/language_file.h"
#include "core/language_table.h"
#include "core/message_texts.h"
#include "core/program_folder.h"
#include "ui/program.h"

namespace tulm::appearance {

namespace {

constexpr int kTextCaptionLine = 430;
constexpr int kImageCaptionLine = 431;

// The radio buttons of a group box in item order: by their ids when a button group holds them.
QAbstractButton* groupItem(QGroupBox* box, int item) {
  if (auto* group = box->findChild<QButtonGroup*>()) return group->button(item);
  const QList<QRadioButton*> buttons = box->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
  return item >= 0 && item < buttons.size() ? buttons[item] : nullptr;
}

void setCaption(QObject* control, const QString& text) {
  if (auto* action = qobject_cast<QAction*>(control)) return action->setText(text);
  auto* widget = qobject_cast<QWidget*>(control);
  if (!widget) return;
  if (widget->isWindow()) return widget->setWindowTitle(text);
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->setText(text);
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->setText(text);
  if (auto* box = qobject_cast<QGroupBox*>(widget)) return box->setTitle(text);
  widget->setProperty("text", text);
}

void setHint(QObject* control, const QString& text) {
  if (auto* action = qobject_cast<QAction*>(control)) return action->setToolTip(text);
  if (auto* widget = qobject_cast<QWidget*>(control)) widget->setToolTip(text);
}

// In place: the list keeps its length, an item it does not have is not added.
void setItem(QObject* control, int item, const QString& text) {
  if (auto* combo = qobject_cast<QComboBox*>(control)) {
    if (item >= 0 && item < combo->count()) combo->setItemText(item, text);
  } else if (auto* box = qobject_cast<QGroupBox*>(control)) {
    if (QAbstractButton* button = groupItem(box, item)) button->setText(text);
  }
}

void select(QObject* control, int item) {
  if (auto* combo = qobject_cast<QComboBox*>(control)) {
    combo->setCurrentIndex(item);
  } else if (auto* box = qobject_cast<QGroupBox*>(control)) {
    if (QAbstractButton* button = groupItem(box, item)) button->setChecked(true);
  }
}

}  // namespace

void applyLanguageLines(const QStringList& lines, const ThemedParts& parts, SetupRecord& setup) {
  auto lineText = [&lines](int line) { return line >= 0 && line < lines.size() ? lines[line] : QString(); };
  for (const ThemedParts::Text& text : parts.texts()) {
    if (!text.control) continue;
    const QString value = lineText(text.line);
    switch (text.part) {
      case ThemedParts::Part::Caption:
        setCaption(text.control, value);
        break;
      case ThemedParts::Part::Hint:
        setHint(text.control, value);
        break;
      case ThemedParts::Part::Item:
        setItem(text.control, text.item, value);
        break;
    }
  }
  for (const ThemedParts::KeptText& kept : parts.keptTexts()) kept.keep(lineText(kept.line));
  for (int line = 0; line < kLanguageLines; ++line)
    if (isMessageTextLine(line)) setMessageText(line, lineText(line));
  // The record holds at most 254 characters; setText cuts what does not fit.
  setText(setup.text_tab_caption, lineText(kTextCaptionLine));
  setText(setup.image_tab_caption, lineText(kImageCaptionLine));
  for (const ThemedParts::Text& reset : parts.selectionResets())
    if (reset.control) select(reset.control, reset.item);
}

void Language(Program& program) {
  const std::optional<QStringList> lines = readLanguageFile(programFolder(), text(program.lang().language_name));
  if (lines) applyLanguageLines(*lines, program.themes(), program.setup());
}

}  // namespace tulm::appearance
