// The three byte views of a file: every byte as a character, or as its decimal value with or without a space.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace tulm {

enum class ByteView { TextMode, NumericMode, NumericSpecial };

QString byteView(const QByteArray& bytes, ByteView view);
// A byte view is one line (the numeric ones have no line ends), and a view lays a line out whole, in a time
// that grows faster than the line: only the start of a larger file is shown, up to 4 characters a byte.
inline constexpr qint64 kByteViewLimit = 16 * 1024;

struct FileBytes {
  QByteArray bytes;  // untranslated
  bool cut = false;  // the file has more than these
};
// The first `limit` bytes of the file; nullopt when it is no regular file or cannot be read.
std::optional<FileBytes> readFileBytes(const QString& path, qint64 limit = kByteViewLimit);

}  // namespace tulm
