#include "viewers/text_file_codec.h"

#include <langinfo.h>

#include <QFile>
#include <QStringConverter>
#include <QStringDecoder>
#include <QStringEncoder>

namespace tulm {
namespace {

// The 8-bit code page for bytes that are not UTF-8: the locale's when it is an 8-bit one, else Latin-1.
QByteArray eightBitEncoding() {
  const QByteArray codeset = nl_langinfo(CODESET);
  const bool eightBitLocale = !codeset.isEmpty() && codeset.compare("UTF-8", Qt::CaseInsensitive) != 0 &&
                              codeset != "ANSI_X3.4-1968" && QStringDecoder(codeset.constData()).isValid();
  return eightBitLocale ? codeset : QByteArray("ISO-8859-1");
}

}  // namespace

TextFileContent decodeText(const QByteArray& bytes) {
  TextFileContent c;
  QByteArray body = bytes;
  if (body.startsWith("\xEF\xBB\xBF")) {
    c.byteOrderMark = true;
    body.remove(0, 3);
  }
  QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  QString text = utf8.decode(body);
  if (utf8.hasError()) {
    c.encoding = eightBitEncoding();
    QStringDecoder local(c.encoding.constData());
    text = local.isValid() ? local.decode(body) : QString::fromLatin1(body);
  }
  // The first line end found names the file's line ends; only those are turned into '\n' for the memo, so a
  // stray CR elsewhere survives the way back unchanged.
  const int nl = text.indexOf(QChar('\n'));
  const int cr = nl < 0 ? text.indexOf(QChar('\r')) : int(QStringView(text).left(nl).indexOf(QChar('\r')));
  if (cr >= 0) {
    c.lineEnd = (cr + 1 < text.size() && text[cr + 1] == '\n') ? "\r\n" : "\r";
    if (c.lineEnd == "\r\n")
      text.replace("\r\n", "\n");
    else
      text.replace('\r', '\n');
  }
  c.text = std::move(text);
  return c;
}

QByteArray encodeText(const TextFileContent& c) {
  QString text = c.text;
  if (c.lineEnd != "\n") text.replace('\n', QString::fromLatin1(c.lineEnd));
  QByteArray out = c.byteOrderMark ? QByteArray("\xEF\xBB\xBF") : QByteArray();
  if (c.encoding == "UTF-8") return out + text.toUtf8();
  QStringEncoder enc(c.encoding.constData());
  return out + (enc.isValid() ? QByteArray(enc.encode(text)) : text.toLatin1());
}

std::optional<TextFileContent> readTextFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = f.readAll();
  if (f.error() != QFileDevice::NoError) return std::nullopt;
  return decodeText(bytes);
}

}  // namespace tulm
