// The replaceable message texts: built-in English by language-file line, replaced by the active language.
#pragma once

#include <QString>

namespace tulm {

// The current text of a message line (the built-in text unless a language file replaced it).
QString messageText(int line);
bool isMessageTextLine(int line);
// Replaces the text of a message line (language files); other lines are ignored.
void setMessageText(int line, const QString& text);
// Back to the built-in texts (tests).
void resetMessageTexts();

}  // namespace tulm
