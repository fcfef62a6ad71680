// What the chats put on the wire and into their conversations: peer bytes are plain text, bounded in size.
#pragma once

#include <QByteArray>
#include <QString>

class QPlainTextEdit;

namespace tulm {

// The most bytes one read of a peer's text takes (the rest waits for the next read), and the most lines a
// conversation keeps (the oldest go first): a flooding peer fills neither memory nor the window.
inline constexpr int kChatReadLimit = 4096;
inline constexpr int kChatMemoLines = 1000;

// The peer's bytes as text for the conversation: never interpreted; a byte 0 ends the text there.
QString chatTextFromBytes(const QByteArray& bytes);
// The text as it goes out (UTF-8, no terminator).
QByteArray chatBytes(const QString& text);

// A conversation memo: read-only, plain text, keeping at most kChatMemoLines lines.
void makeConversationMemo(QPlainTextEdit* memo);
// Adds one line to the conversation; line breaks inside the peer's text stay inside the one line.
void addChatLine(QPlainTextEdit* memo, const QString& line);

}  // namespace tulm
