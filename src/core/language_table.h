// Every line of a language file: which texts of which windows it replaces, and the built-in English of each.
#pragma once

#include <QString>
#include <vector>

namespace tulm {

// A language file has this many lines (0 to 431); lines beyond are never read.
constexpr int kLanguageLines = 432;

enum class TextTarget {
  Caption,  // caption of a control or a menu entry
  Title,    // title of a window
  Hint,     // tool-tip text of a control
  Item,     // entry k of a combo box or radio group, replaced in place
  Message,  // one of the replaceable message texts
  Setting,  // a caption field of the settings record
};

struct LineTarget {
  int line;
  int windowClass;      // TForm<n>; 1 is the main window; 0 for message texts and settings fields
  const char* control;  // objectName of the control; the settings field name for Setting; empty for a title
  TextTarget target;
  int item;             // for Item
  const char* english;  // the built-in text of this target
};

// All targets of all lines, in line order. A line may have several targets; lines 7, 100, 391 and 392 have none.
const std::vector<LineTarget>& languageLineTable();

// The targets of one line.
std::vector<LineTarget> targetsOf(int line);

// The built-in English of this target, or nothing when the table has no such target.
const LineTarget* findTarget(int windowClass, const QString& control, TextTarget target, int item = 0);

// The built-in text of a line as a language file holds it: its first target's text, empty for unused lines.
QString builtInLine(int line);

// The message text of a line, or nothing when the line is not a message text.
const LineTarget* messageTarget(int line);

// The built-in English of a window's control (its caption by default), or of the window's title: the one
// place the program's own texts are written, so windows build themselves from it and a language file
// replaces the same texts. Empty when the table has no such target.
QString builtInText(int windowClass, const char* control, TextTarget target = TextTarget::Caption, int item = 0);
QString builtInTitle(int windowClass);

}  // namespace tulm
