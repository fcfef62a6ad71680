// SMTP over libcurl: STARTTLS when offered, implicit TLS on 465, verified certificates, AUTH LOGIN.
#include "comm/smtp_client.h"

#include <QMetaObject>
#include <QPointer>

#include "core/curl_library.h"

namespace tulm::comm {
namespace {

struct Transfer {
  QByteArray text;
  qsizetype sent = 0;
  const std::function<void(const QString&)>* status = nullptr;
  const std::atomic<bool>* stop = nullptr;
  bool serverAnswered = false;
  QString refusal;  // the server's last refusal (a 4xx or 5xx answer); the goodbye after it is no answer to report
};

size_t readBody(char* buffer, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const qsizetype n = std::min<qsizetype>(qsizetype(size * count), t->text.size() - t->sent);
  memcpy(buffer, t->text.constData() + t->sent, size_t(n));
  t->sent += n;
  return size_t(n);
}

int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->stop->load() ? 1 : 0;
}

// Only the server's answers and curl's own connection notes become status texts; what the client sends (the
// encoded account and password among it) is never looked at.
int debug(CURL*, curl_infotype type, char* data, size_t size, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const QString text = QString::fromUtf8(data, qsizetype(size));
  if (type == CURLINFO_HEADER_IN) {
    t->serverAnswered = true;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
      const QString trimmed = line.trimmed();
      if (trimmed.isEmpty()) continue;
      if (trimmed.front() == QLatin1Char('4') || trimmed.front() == QLatin1Char('5')) t->refusal = trimmed;
      (*t->status)(trimmed);
    }
  } else if (type == CURLINFO_TEXT && text.startsWith(QLatin1String("Connected to"))) {
    (*t->status)(text.trimmed());
  }
  return 0;
}

}  // namespace

QString smtpUrl(const QString& host, int port) {
  const QString name = host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host;
  return QStringLiteral("%1://%2:%3").arg(port == 465 ? "smtps" : "smtp", name).arg(port);
}

SmtpOutcome sendOverSmtp(const SmtpSettings& settings, const MailMessage& message,
                         const std::function<void(const QString&)>& status, const std::atomic<bool>& stop) {
  SmtpOutcome outcome;
  const QStringList recipients = envelopeRecipients(message);
  if (recipients.isEmpty()) {
    outcome.error = QStringLiteral("No recipient address");
    return outcome;
  }
  MimeText mime = buildMimeMessage(message);
  if (!mime.error.isEmpty()) {
    outcome.error = mime.error;
    return outcome;
  }

  QString missing;
  const CurlApi* api = curlLibrary(&missing);
  if (!api) {
    outcome.error = missing;
    return outcome;
  }
  const CurlApi& lib = *api;
  CURL* curl = lib.easy_init();
  if (!curl) {
    outcome.error = QStringLiteral("The mail library could not start");
    return outcome;
  }
  Transfer transfer;
  transfer.text = std::move(mime.bytes);
  transfer.status = &status;
  transfer.stop = &stop;
  char errors[CURL_ERROR_SIZE] = {};

  const QByteArray url = smtpUrl(settings.host, settings.port).toUtf8();
  const QByteArray from = "<" + bareAddress(message.from).toUtf8() + ">";
  const QByteArray user = settings.user.toUtf8();
  const QByteArray password = settings.password.toUtf8();
  const QByteArray caFile = settings.caFile.toUtf8();
  curl_slist* rcpt = nullptr;
  for (const QString& r : recipients) rcpt = lib.slist_append(rcpt, ("<" + r.toUtf8() + ">").constData());

  lib.easy_setopt(curl, CURLOPT_URL, url.constData());
  lib.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
  lib.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  lib.easy_setopt(curl, CURLOPT_ERRORBUFFER, errors);
  // STARTTLS whenever the server offers it; without the offer the session stays plain, as the server wants.
  lib.easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
  lib.easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  lib.easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!caFile.isEmpty()) lib.easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
  lib.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(settings.connectTimeoutSeconds));
  // A server that stops answering ends the send instead of holding it for ever.
  lib.easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  lib.easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
  if (settings.login) {
    lib.easy_setopt(curl, CURLOPT_USERNAME, user.constData());
    lib.easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    lib.easy_setopt(curl, CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN");
  }
  lib.easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
  lib.easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
  lib.easy_setopt(curl, CURLOPT_UPLOAD, 1L);
  lib.easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(transfer.text.size()));
  lib.easy_setopt(curl, CURLOPT_READFUNCTION, readBody);
  lib.easy_setopt(curl, CURLOPT_READDATA, &transfer);
  lib.easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  lib.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
  lib.easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  lib.easy_setopt(curl, CURLOPT_VERBOSE, 1L);  // feeds the debug function; nothing is printed
  lib.easy_setopt(curl, CURLOPT_DEBUGFUNCTION, debug);
  lib.easy_setopt(curl, CURLOPT_DEBUGDATA, &transfer);

  status(QStringLiteral("Connecting to %1:%2").arg(settings.host).arg(settings.port));
  const CURLcode result = lib.easy_perform(curl);
  lib.slist_free_all(rcpt);
  lib.easy_cleanup(curl);

  outcome.connected = transfer.serverAnswered;
  outcome.sent = result == CURLE_OK;
  if (!outcome.sent) {
    outcome.error = errors[0] ? QString::fromUtf8(errors).trimmed() : QString::fromUtf8(lib.easy_strerror(result));
    if (!transfer.refusal.isEmpty() && !outcome.error.contains(transfer.refusal))
      outcome.error += QStringLiteral("\nServer: ") + transfer.refusal;
  }
  status(outcome.sent ? QStringLiteral("Message sent. Disconnected.") : QStringLiteral("Disconnected."));
  return outcome;
}

SmtpClient::SmtpClient(QObject* parent) : QObject(parent) {}

SmtpClient::~SmtpClient() {
  stop_ = true;
  if (worker_.joinable()) worker_.join();
}

bool SmtpClient::send(const SmtpSettings& settings, const MailMessage& message) {
  if (busy_) return false;
  if (worker_.joinable()) worker_.join();
  busy_ = true;
  stop_ = false;
  // The worker reaches the window only through queued calls to this object; the destructor joins the worker
  // first, so no call can arrive at a deleted client.
  worker_ = std::thread([this, settings, message] {
    const SmtpOutcome outcome = sendOverSmtp(
        settings, message,
        [this](const QString& text) {
          QMetaObject::invokeMethod(
              this, [this, text] { emit status(text); }, Qt::QueuedConnection);
        },
        stop_);
    QMetaObject::invokeMethod(
        this, [this, outcome] { done(outcome); }, Qt::QueuedConnection);
  });
  return true;
}

void SmtpClient::done(const SmtpOutcome& outcome) {
  if (worker_.joinable()) worker_.join();
  busy_ = false;
  emit finished(outcome);
}

}  // namespace tulm::comm
