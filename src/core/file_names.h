// File names as the system keeps them (bytes) carried losslessly in a QString, and their form for showing.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace tulm {

// A Linux name is any string of bytes; it need not be valid UTF-8. Qt's own conversion turns every byte
// that is not into U+FFFD, so two different names can become the same text and an operation on one reaches
// the other. Here each such byte b becomes the lone surrogate U+DC00 + b instead, which no valid UTF-8 decodes
// to, so the text always converts back to exactly the bytes it came from. Every path handed to the system
// goes through pathBytes(), every name read from it through pathFromBytes().
QString pathFromBytes(const QByteArray& bytes);
QString pathFromBytes(const char* bytes);
QByteArray pathBytes(const QString& path);

// Whether the path holds bytes that are not valid UTF-8.
bool hasUndecodableBytes(const QString& path);
// The path for showing: each undecodable byte as \xHH (its value in hexadecimal, as shells print it), so the
// name is visibly marked and differs from a real name that holds U+FFFD. Never hand this to an operation.
QString displayPath(const QString& path);
// A file: address that names exactly these bytes, for other programs (drag and drop, the desktop's "open").
QUrl fileUrl(const QString& absolutePath);

}  // namespace tulm
