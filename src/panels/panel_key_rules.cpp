#include "panels/panel_key_rules.h"

namespace tulm {

QString typingCharacter(int key, Qt::KeyboardModifiers modifiers) {
  const bool keypad = modifiers & Qt::KeypadModifier;
  if (keypad) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return QString(QChar('0' + (key - Qt::Key_0)));
    switch (key) {
      case Qt::Key_Plus:
        return "+";
      case Qt::Key_Minus:
        return "-";
      case Qt::Key_Asterisk:
        return "*";
      case Qt::Key_Slash:
        return "/";
      case Qt::Key_Period:
      case Qt::Key_Comma:  // the pad's decimal key, whatever the keyboard layout prints on it
        return ".";
      default:
        return {};
    }
  }
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return QString(QChar('a' + (key - Qt::Key_A)));
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return QString(QChar('0' + (key - Qt::Key_0)));
  // Shift with a digit reports the shifted symbol; the plain key is what counts.
  static const char shiftedDigits[] = ")!@#$%^&*(";
  for (int d = 0; d < 10; ++d)
    if (key == shiftedDigits[d] && (modifiers & Qt::ShiftModifier)) return QString(QChar('0' + d));
  return {};
}

int quickSearchIndex(const QStringList& captions, int focusedIndex, QChar character) {
  const int count = int(captions.size());
  if (count == 0) return -1;
  const QChar wanted = character.toUpper();
  int start = focusedIndex >= 0 ? focusedIndex + 1 : 0;
  if (start >= count) start = 0;
  const int looks = focusedIndex >= 0 ? count - 1 : count;
  for (int n = 0; n < looks; ++n) {
    const int i = (start + n) % count;
    if (i == focusedIndex) continue;
    if (captions[i].toUpper().startsWith(wanted)) return i;
  }
  return -1;
}

}  // namespace tulm
