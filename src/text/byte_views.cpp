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

std::optional<FileBytes> readFileBytes(const QString& path, qint64 limit) {
  // A device or FIFO has no end to read to.
  if (!QFileInfo(path).isFile()) return std::nullopt;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  FileBytes out;
  out.bytes = f.read(limit + 1);  // one more tells a cut file from one of exactly the limit
  out.cut = out.bytes.size() > limit;
  if (out.cut) out.bytes.truncate(qsizetype(limit));
  return out;
}

}  // namespace tulm
