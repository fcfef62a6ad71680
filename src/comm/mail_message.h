// The message the e-mail window hands to the mail client, and the MIME text built from it.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace tulm::comm {

// Priority as the window's combo box numbers it: 0 Highest ... 4 Lowest.
enum class MailPriority { Highest = 0, High = 1, Normal = 2, Low = 3, Lowest = 4 };

struct MailMessage {
  QStringList bodyLines;
  QString from;     // the sender as typed, also the envelope sender
  QString replyTo;  // as typed
  QString to;       // address lists as typed: "a@b.c, Name <d@e.f>; g@h.i"
  QString cc;
  QString bcc;  // only in the envelope, never in the header
  QString subject;
  int priority = static_cast<int>(MailPriority::Normal);
  QStringList attachments;  // full paths, in order
};

// The addresses of a typed list: split at ',' and ';', blanks dropped.
QStringList splitAddresses(const QString& list);
// The bare address of a typed one: "Name <a@b.c>" gives "a@b.c".
QString bareAddress(const QString& typed);
// Everyone the message goes to: To, then Cc, then Bcc, as bare addresses.
QStringList envelopeRecipients(const MailMessage& message);

// The usual priority headers; both empty for Normal, which needs none.
struct PriorityHeaders {
  QByteArray xPriority;   // "1 (Highest)" ... "5 (Lowest)"
  QByteArray importance;  // "high", "low"
};
PriorityHeaders priorityHeaders(int priority);

// A header value that is safe to write: line breaks dropped (no header can be smuggled in), non-ASCII text as
// RFC 2047 encoded words.
QByteArray headerText(const QString& text);

struct MimeText {
  QByteArray bytes;  // the whole message, CR LF lines, ready for the DATA command
  QString error;     // set when an attachment cannot be read; bytes is then empty
};
// Builds the message; reads the attachments from disk, so it runs on the mail worker.
MimeText buildMimeMessage(const MailMessage& message, const QDateTime& date = QDateTime::currentDateTime());

}  // namespace tulm::comm
