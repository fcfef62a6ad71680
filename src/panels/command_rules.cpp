#include "panels/command_rules.h"

#include <QDir>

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

const char kRemoveDotsRefusal[] = "RM and DEL take the name of an entry; \".\" and \"..\" are not deleted.";
const char kRemoveShownFolderRefusal[] =
    "A folder shown in a panel, or one above it, is not deleted from the command line.";

bool isSameOrAbove(const QString& path, const QString& folder) {
  if (path.isEmpty() || folder.isEmpty()) return false;
  if (path == folder || path == "/") return true;
  return folder.startsWith(path + "/");
}

RemoveTarget removeTarget(const QString& argument, const QString& activeFolder, const QStringList& shownFolders) {
  // The parts as typed, before any cleaning could fold "x/.." away.
  for (const QString& part : argument.split('/', Qt::SkipEmptyParts))
    if (part == "." || part == "..") return {{}, kRemoveDotsRefusal};
  const QString path = QDir::cleanPath(isFullPath(argument) ? argument : activeFolder + "/" + argument);
  for (const QString& shown : shownFolders)
    if (isSameOrAbove(path, QDir::cleanPath(shown))) return {{}, kRemoveShownFolderRefusal};
  return {path, {}};
}

}  // namespace tulm
