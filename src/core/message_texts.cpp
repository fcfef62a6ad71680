#include "core/message_texts.h"

#include <map>

#include "core/language_table.h"

namespace tulm {
namespace {

std::map<int, QString>& replaced() {
  static std::map<int, QString> texts;
  return texts;
}

}  // namespace

QString messageText(MessageLine which) {
  const int line = int(which);
  if (auto it = replaced().find(line); it != replaced().end()) return it->second;
  if (const LineTarget* t = messageTarget(line)) return QString::fromUtf8(t->english);
  return {};
}

bool isMessageTextLine(int line) { return messageTarget(line) != nullptr; }

void setMessageText(int line, const QString& text) {
  if (isMessageTextLine(line)) replaced()[line] = text;
}

void resetMessageTexts() { replaced().clear(); }

}  // namespace tulm
