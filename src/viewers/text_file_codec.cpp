#include "viewers/text_file_codec.h"

#include <fcntl.h>
#include <langinfo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QStringConverter>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <cerrno>

#include "core/file_names.h"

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

// The end of the last whole UTF-8 sequence in bytes, so a cut through a character does not turn the whole
// text into the 8-bit code page.
static qsizetype wholeUtf8Length(const QByteArray& bytes) {
  qsizetype start = bytes.size();
  for (int back = 0; back < 4 && start > 0; ++back) {
    const auto c = static_cast<unsigned char>(bytes[start - 1]);
    if ((c & 0xC0) != 0x80) {
      const int need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
      return back + 1 >= need ? bytes.size() : start - 1;
    }
    --start;
  }
  return bytes.size();
}

static void cutToCheapLength(TextFileContent& content) {
  if (content.text.size() <= kLongLineTextLimit) return;
  // Never between the two halves of a surrogate pair.
  qsizetype end = kLongLineTextLimit;
  if (content.text[end - 1].isHighSurrogate()) --end;
  content.text.truncate(end);
  content.cut = true;
}

void keepLayoutCheap(TextFileContent& content) {
  // Zero bytes make no text (a disk image, an executable): its start is enough, with the zeros shown, since a
  // view would draw them as nothing at all.
  if (content.text.contains(QChar(0))) {
    content.binary = true;
    cutToCheapLength(content);
    content.text.replace(QChar(0), QChar(0x00B7));
    return;
  }
  qsizetype lineStart = 0;
  const QString& text = content.text;
  for (qsizetype i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != QLatin1Char('\n')) continue;
    if (i - lineStart > kLongestLaidOutLine) {
      cutToCheapLength(content);
      return;
    }
    lineStart = i + 1;
  }
}

std::optional<TextFileContent> readTextFile(const QString& path, qint64 limit) {
  const int fd = ::open(pathBytes(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  // /proc files say size 0 and still have content, so the size only sizes the buffer, never ends the read.
  // One word more than the limit tells a cut file from one of exactly the limit; whole words because some
  // /proc files (pagemap) refuse reads of other lengths.
  const qint64 most = limit + 8;
  QByteArray bytes(qsizetype(std::min<qint64>(most, st.st_size > 0 ? st.st_size + 8 : 64 * 1024)), '\0');
  qsizetype got = 0;
  while (got <= limit) {
    if (got == bytes.size()) bytes.resize(qsizetype(std::min<qint64>(most, qint64(bytes.size()) * 2)));
    const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    got += n;
  }
  const bool cut = got > limit;
  bytes.truncate(cut ? qsizetype(limit) : got);
  if (cut) bytes.truncate(wholeUtf8Length(bytes));
  TextFileContent content = decodeText(bytes);
  content.cut = cut;
  keepLayoutCheap(content);
  return content;
}

}  // namespace tulm
