// Reads a user's text file for a memo and writes it back with the encoding and line ends it had.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace tulm {

struct TextFileContent {
  QString text;                   // lines joined with '\n'
  QByteArray encoding = "UTF-8";  // "UTF-8", or the local 8-bit code page the bytes were read in
  bool byteOrderMark = false;
  QByteArray lineEnd = "\n";  // "\r\n", "\n" or "\r": the first line end found in the file
};

// UTF-8 when the bytes are valid UTF-8, else the local 8-bit code page (Latin-1 where the locale is UTF-8).
TextFileContent decodeText(const QByteArray& bytes);
QByteArray encodeText(const TextFileContent& content);
// nullopt when the file cannot be read.
std::optional<TextFileContent> readTextFile(const QString& path);

}  // namespace tulm
