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
  bool cut = false;           // only the first kTextPreviewLimit bytes were read; writing it back would lose the rest
  bool binary = false;        // the bytes held zeros: no text, shown with each zero as a middle dot
};

// The most a text preview reads of a file: enough for any screen, small enough that a huge or endless file
// (a sparse disk image, a log, a /proc file) costs neither memory nor time.
inline constexpr qint64 kTextPreviewLimit = 4 * 1024 * 1024;
// A text view lays a line out whole, and the time grows faster than the line: 4 MB without a line end (a sparse
// disk image, minified code) takes minutes, 256 Ki characters a second, 64 Ki some 50 ms. A text with a line
// longer than kLongestLaidOutLine characters, or one that is binary, is shown only up to kLongLineTextLimit
// characters, marked cut like a large file.
inline constexpr qsizetype kLongestLaidOutLine = 16 * 1024;
inline constexpr qsizetype kLongLineTextLimit = 64 * 1024;

// UTF-8 when the bytes are valid UTF-8, else the local 8-bit code page (Latin-1 where the locale is UTF-8).
TextFileContent decodeText(const QByteArray& bytes);
QByteArray encodeText(const TextFileContent& content);
// Cuts a text holding a line too long to lay out quickly to kLongLineTextLimit characters (marking it cut). A
// binary one (holding zeros) is cut the same, its zeros made visible, and marked binary.
void keepLayoutCheap(TextFileContent& content);
// Reads at most `limit` bytes of a regular file (opened without blocking, so a FIFO or device never hangs the
// caller); nullopt when the path is not a regular file or cannot be read. A file that has more is marked `cut`.
std::optional<TextFileContent> readTextFile(const QString& path, qint64 limit = kTextPreviewLimit);

}  // namespace tulm
