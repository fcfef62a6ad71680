// The three byte views of a file: every byte as a character, or as its decimal value with or without a space.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace tulm {

enum class ByteView { TextMode, NumericMode, NumericSpecial };

QString byteView(const QByteArray& bytes, ByteView view);
// The file's bytes, untranslated and whole; nullopt when it is no regular file or cannot be read.
std::optional<QByteArray> readFileBytes(const QString& path);

}  // namespace tulm
