// MIME text of an outgoing message: headers, a plain-text body and base64 attachments.
#include "comm/mail_message.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace tulm::comm {
namespace {

constexpr const char* kCrLf = "\r\n";

bool isAscii(const QByteArray& bytes) {
  for (char c : bytes)
    if (static_cast<unsigned char>(c) > 127) return false;
  return true;
}

QString withoutLineBreaks(QString text) {
  text.replace(QLatin1Char('\r'), QLatin1Char(' '));
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return text;
}

// Base64 in lines of 76 characters, as MIME wants them.
QByteArray base64Lines(const QByteArray& data) {
  const QByteArray encoded = data.toBase64();
  QByteArray out;
  out.reserve(encoded.size() + encoded.size() / 76 * 2 + 2);
  for (qsizetype i = 0; i < encoded.size(); i += 76) out += encoded.mid(i, 76) + kCrLf;
  return out;
}

QByteArray randomToken() {
  return QByteArray::number(QRandomGenerator::global()->generate64(), 36) +
         QByteArray::number(QRandomGenerator::global()->generate64(), 36);
}

// The body as plain text: 7bit when it is short-lined ASCII, else base64 of its UTF-8.
QByteArray bodyPart(const QStringList& lines) {
  const QByteArray text = lines.join(QStringLiteral("\r\n")).toUtf8();
  bool plain = isAscii(text);
  for (const QString& line : lines) plain = plain && line.size() <= 998 && !line.contains(QLatin1Char('\r'));
  QByteArray out = "Content-Type: text/plain; charset=UTF-8\r\n";
  if (plain) return out + "Content-Transfer-Encoding: 7bit\r\n\r\n" + text + kCrLf;
  return out + "Content-Transfer-Encoding: base64\r\n\r\n" + base64Lines(text);
}

// The file name parameter: quoted ASCII, or the RFC 2231 form for other names.
QByteArray fileNameParameter(const QString& name) {
  const QByteArray utf8 = withoutLineBreaks(name).toUtf8();
  if (isAscii(utf8)) {
    QByteArray quoted = utf8;
    quoted.replace('\\', "\\\\").replace('"', "\\\"");
    return "filename=\"" + quoted + "\"";
  }
  return "filename*=UTF-8''" + utf8.toPercentEncoding();
}

}  // namespace

QStringList splitAddresses(const QString& list) {
  QStringList out;
  for (const QString& part : list.split(QRegularExpression(QStringLiteral("[,;]")), Qt::SkipEmptyParts)) {
    const QString trimmed = part.trimmed();
    if (!trimmed.isEmpty()) out.append(trimmed);
  }
  return out;
}

QString bareAddress(const QString& typed) {
  const qsizetype open = typed.lastIndexOf(QLatin1Char('<'));
  const qsizetype close = typed.lastIndexOf(QLatin1Char('>'));
  if (open >= 0 && close > open) return typed.mid(open + 1, close - open - 1).trimmed();
  return typed.trimmed();
}

QStringList envelopeRecipients(const MailMessage& message) {
  QStringList out;
  for (const QString* list : {&message.to, &message.cc, &message.bcc})
    for (const QString& address : splitAddresses(*list)) out.append(bareAddress(address));
  return out;
}

PriorityHeaders priorityHeaders(int priority) {
  switch (static_cast<MailPriority>(priority)) {
    case MailPriority::Highest:
      return {"1 (Highest)", "high"};
    case MailPriority::High:
      return {"2 (High)", "high"};
    case MailPriority::Low:
      return {"4 (Low)", "low"};
    case MailPriority::Lowest:
      return {"5 (Lowest)", "low"};
    case MailPriority::Normal:
      break;
  }
  return {};
}

QByteArray headerText(const QString& text) {
  const QByteArray utf8 = withoutLineBreaks(text).toUtf8();
  if (isAscii(utf8)) return utf8;
  // Encoded words of at most 75 characters, never splitting a UTF-8 sequence.
  QByteArray out;
  qsizetype start = 0;
  while (start < utf8.size()) {
    qsizetype end = std::min<qsizetype>(start + 42, utf8.size());
    while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
    if (!out.isEmpty()) out += "\r\n ";
    out += "=?UTF-8?B?" + utf8.mid(start, end - start).toBase64() + "?=";
    start = end;
  }
  return out;
}

MimeText buildMimeMessage(const MailMessage& message, const QDateTime& date) {
  QByteArray head;
  auto header = [&head](const char* name, const QString& value) {
    if (!value.trimmed().isEmpty()) head += QByteArray(name) + ": " + headerText(value) + kCrLf;
  };
  header("From", message.from);
  header("Reply-To", message.replyTo);
  header("To", message.to);
  header("Cc", message.cc);
  head += "Subject: " + headerText(message.subject) + kCrLf;
  head += "Date: " + date.toString(Qt::RFC2822Date).toLatin1() + kCrLf;
  QString domain = bareAddress(message.from).section(QLatin1Char('@'), 1);
  if (domain.isEmpty()) domain = QStringLiteral("localhost");
  head += "Message-ID: <" + randomToken() + "@" + headerText(domain) + ">" + kCrLf;
  const PriorityHeaders priority = priorityHeaders(message.priority);
  if (!priority.xPriority.isEmpty()) head += "X-Priority: " + priority.xPriority + kCrLf;
  if (!priority.importance.isEmpty()) head += "Importance: " + priority.importance + kCrLf;
  head += "MIME-Version: 1.0\r\n";

  if (message.attachments.isEmpty()) return {head + bodyPart(message.bodyLines), {}};

  const QByteArray boundary = "=_tulm_" + randomToken();
  QByteArray out = head + "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n" +
                   "This is a multi-part message in MIME format.\r\n";
  out += "--" + boundary + kCrLf + bodyPart(message.bodyLines);
  const QMimeDatabase types;
  for (const QString& path : message.attachments) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {{}, QStringLiteral("Cannot read the attachment %1").arg(path)};
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) return {{}, QStringLiteral("Cannot read the attachment %1").arg(path)};
    const QString type = types.mimeTypeForFile(path, QMimeDatabase::MatchExtension).name();
    const QByteArray name = fileNameParameter(QFileInfo(path).fileName());
    out += "--" + boundary + kCrLf;
    out += "Content-Type: " + type.toLatin1() + kCrLf;
    out += "Content-Transfer-Encoding: base64\r\n";
    out += "Content-Disposition: attachment; " + name + "\r\n\r\n";
    out += base64Lines(data);
  }
  out += "--" + boundary + "--" + kCrLf;
  return {out, {}};
}

}  // namespace tulm::comm
