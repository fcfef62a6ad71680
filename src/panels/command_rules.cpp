#include "panels/command_rules.h"

namespace tulm {
namespace {

bool startsWithAny(const QString& text, std::initializer_list<const char*> words,
                   Qt::CaseSensitivity cs = Qt::CaseInsensitive) {
  for (const char* w : words)
    if (text.startsWith(QLatin1String(w), cs)) return true;
  return false;
}

QString after(const QString& text, int n) { return text.mid(n); }

}  // namespace

const QStringList& pickListCommands() {
  static const QStringList items{"about",     "alarm",      "back",        "clipboard", "close",       "com",
                                 "computer",  "copy",       "delete",      "email",     "exit win",    "extfiles",
                                 "feedback",  "fullscreen", "help",        "ipx",       "links",       "logof win",
                                 "move",      "newlink",    "newprg",      "options",   "preview max", "preview min",
                                 "preview50", "reset",      "restart win", "update",    "ver"};
  return items;
}

Command classifyCommand(const QString& text) {
  if (text.size() == 2 && text[1] == ':') return {CommandKind::Drive, text};
  // Only these spellings are addresses; "Www." is a file name like any other.
  if (startsWithAny(text, {"www.", "WWW.", "http://", "HTTP://", "https://", "HTTPS://"}, Qt::CaseSensitive))
    return {CommandKind::WebAddress, text};
  if (startsWithAny(text, {"CD...", "CD ...", "CD... "})) return {CommandKind::DriveRoot, {}};
  if (startsWithAny(text, {"CD..", "CD ..", "CD.. "})) return {CommandKind::Parent, {}};
  if (startsWithAny(text, {"CD "})) return {CommandKind::ChangeFolder, after(text, 3)};
  if (startsWithAny(text, {"RM "})) return {CommandKind::Remove, after(text, 3)};
  if (startsWithAny(text, {"DEL "})) return {CommandKind::Remove, after(text, 4)};
  if (startsWithAny(text, {"MD "})) return {CommandKind::MakeFolder, after(text, 3)};
  if (text.startsWith("e.") && pickListCommands().contains(text.mid(2))) return {CommandKind::Program, text};
  return {CommandKind::Open, text};
}

QStringList splitCommandLine(const QString& text) {
  QStringList words;
  QString word;
  bool inWord = false;
  QChar quote;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (!quote.isNull()) {
      if (c == quote) {
        quote = QChar();
      } else if (c == '\\' && quote == '"' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) {
        word += text[++i];
      } else {
        word += c;
      }
    } else if (c == '"' || c == '\'') {
      quote = c;
      inWord = true;
    } else if (c == '\\' && i + 1 < text.size()) {
      word += text[++i];
      inWord = true;
    } else if (c.isSpace()) {
      if (inWord) words << word;
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words << word;
  return words;
}

bool isFullPath(const QString& name) { return name.startsWith('/'); }

}  // namespace tulm
