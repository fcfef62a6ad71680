// Reading a language file: its lines by number, whatever ends them, each cut to what a text may hold.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace tulm::appearance {

// A line longer than this keeps only its first characters.
constexpr int kLanguageLineLength = 4096;

// Exactly 432 lines from the file's bytes: CR LF, a lone LF and a lone CR each end a line; a line is taken as it
// is (no trimming, no comments); lines the file does not reach are empty. The bytes are 8-bit text, one
// character per byte (Latin-1), so any byte sequence is accepted.
QStringList splitLanguageLines(const QByteArray& bytes);

// The file of a language in the program folder: Language/<name>.lng. Nothing for "default" (the built-in
// texts; a file of that name is never read) and for a file that is missing or unreadable.
std::optional<QStringList> readLanguageFile(const QString& programFolder, const QString& name);

}  // namespace tulm::appearance
