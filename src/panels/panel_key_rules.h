// The pure rules behind the panel keys: which keys type into the command line, and the Alt quick search.
#pragma once

#include <QString>
#include <QStringList>
#include <Qt>

namespace tulm {

// The character a key sends to the command line from a panel, or an empty string when the key is not a
// typing key. Letters and main-row digits give their plain character in lower case, whatever Shift or Ctrl
// say; the numeric pad gives exactly its character (+ - * / . and digits). Every other key gives nothing.
QString typingCharacter(int qtKey, Qt::KeyboardModifiers modifiers);

// Alt + a letter or digit: the next item after the focused one (wrapping) whose caption begins with the
// character, compared in upper case; the focused item itself never matches. -1 when there is none.
int quickSearchIndex(const QStringList& captions, int focusedIndex, QChar character);

}  // namespace tulm
