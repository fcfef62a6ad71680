#include "core/file_names.h"

namespace tulm {
namespace {

constexpr char16_t kEscapeBase = 0xDC00;

bool isEscape(QChar c) { return c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF; }

// Length of the valid UTF-8 sequence starting at s[i], or 0 when the byte there does not start one.
int sequenceLength(const unsigned char* s, qsizetype i, qsizetype n) {
  const unsigned char c = s[i];
  if (c < 0x80) return 1;
  int len = 0;
  unsigned min = 0;
  unsigned cp = 0;
  if ((c & 0xE0) == 0xC0) {
    len = 2, min = 0x80, cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    len = 3, min = 0x800, cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    len = 4, min = 0x10000, cp = c & 0x07;
  } else {
    return 0;
  }
  if (i + len > n) return 0;
  for (int k = 1; k < len; ++k) {
    if ((s[i + k] & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (s[i + k] & 0x3F);
  }
  // Overlong forms, surrogates and values beyond Unicode are not valid UTF-8: they stay bytes.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

}  // namespace

QString pathFromBytes(const QByteArray& bytes) {
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.constData());
  const qsizetype n = bytes.size();
  QString out;
  out.reserve(n);
  qsizetype runStart = 0;  // valid stretches are decoded in one go
  qsizetype i = 0;
  while (i < n) {
    const int len = sequenceLength(s, i, n);
    if (len > 0) {
      i += len;
      continue;
    }
    out += QString::fromUtf8(bytes.constData() + runStart, i - runStart);
    out += QChar(char16_t(kEscapeBase + s[i]));
    runStart = ++i;
  }
  out += QString::fromUtf8(bytes.constData() + runStart, n - runStart);
  return out;
}

QString pathFromBytes(const char* bytes) { return pathFromBytes(QByteArray(bytes)); }

QByteArray pathBytes(const QString& path) {
  if (!hasUndecodableBytes(path)) return path.toUtf8();
  QByteArray out;
  out.reserve(path.size() * 3);
  qsizetype runStart = 0;
  for (qsizetype i = 0; i < path.size(); ++i) {
    if (!isEscape(path[i])) continue;
    out += path.mid(runStart, i - runStart).toUtf8();
    out += char(path[i].unicode() - kEscapeBase);
    runStart = i + 1;
  }
  out += path.mid(runStart).toUtf8();
  return out;
}

bool hasUndecodableBytes(const QString& path) {
  for (QChar c : path)
    if (isEscape(c)) return true;
  return false;
}

QString displayPath(const QString& path) {
  if (!hasUndecodableBytes(path)) return path;
  QString out;
  out.reserve(path.size() + 16);
  for (QChar c : path) {
    if (isEscape(c))
      out += "\\x" + QString("%1").arg(unsigned(c.unicode() - kEscapeBase), 2, 16, QChar('0')).toUpper();
    else
      out += c;
  }
  return out;
}

QUrl fileUrl(const QString& absolutePath) {
  // Percent-encoding the bytes themselves keeps a name that is not UTF-8 exact; QUrl would re-encode the text.
  return QUrl::fromEncoded("file://" + pathBytes(absolutePath).toPercentEncoding("/"), QUrl::StrictMode);
}

}  // namespace tulm
