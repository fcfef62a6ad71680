// The three byte views of a file.
#include "text/byte_views.h"

#include <QFile>
#include <QFileInfo>

namespace tulm {

QString byteView(const QByteArray& bytes, ByteView view) {
  if (view == ByteView::TextMode) return QString::fromLatin1(bytes);
  QString out;
  out.reserve(bytes.size() * (view == ByteView::NumericSpecial ? 4 : 3));
  for (char c : bytes) {
    out += QString::number(static_cast<unsigned char>(c));
    if (view == ByteView::NumericSpecial) out += ' ';
  }
  return out;
}

std::optional<QByteArray> readFileBytes(const QString& path) {
  // A device or FIFO has no end to read to.
  if (!QFileInfo(path).isFile()) return std::nullopt;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  return f.readAll();
}

}  // namespace tulm
