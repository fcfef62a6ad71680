// Peer text to conversation lines and typed text to bytes.
#include "comm/chat_text.h"

#include <QPlainTextEdit>

namespace tulm {

QString chatTextFromBytes(const QByteArray& bytes) {
  const qsizetype end = bytes.indexOf('\0');
  return QString::fromUtf8(end < 0 ? bytes : bytes.left(end));
}

QByteArray chatBytes(const QString& text) { return text.toUtf8(); }

void makeConversationMemo(QPlainTextEdit* memo) {
  memo->setReadOnly(true);
  memo->setMaximumBlockCount(kChatMemoLines);
  memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

void addChatLine(QPlainTextEdit* memo, const QString& line) {
  // A peer's own line breaks would otherwise add lines of their own and let one read bypass the line count.
  QString flat = line;
  flat.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  memo->appendPlainText(flat);
}

}  // namespace tulm
