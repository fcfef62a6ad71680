// Copying the mail account between the LangRecord and the account dialog's texts.
#include "comm/mail_account.h"

#include "core/settings_records.h"

namespace tulm::comm {

MailAccount accountFromRecord(const LangRecord& record) {
  MailAccount a;
  a.host = text(record.smtp_host);
  a.port = QString::number(record.smtp_port);
  a.auth = record.smtp_auth;
  a.sender = text(record.sender_address);
  a.account = text(record.smtp_account);
  return a;
}

void storeAccount(LangRecord& record, const MailAccount& account) {
  setText(record.smtp_host, account.host);
  record.smtp_port = storedPort(account.port);
  setText(record.sender_address, account.sender);
  setText(record.smtp_account, account.account);
  record.smtp_auth = account.auth;
}

int storedPort(const QString& text) {
  bool ok = false;
  const int port = text.trimmed().toInt(&ok);
  return ok ? port : 25;
}

std::optional<int> usablePort(const QString& text) {
  bool ok = false;
  const int port = text.trimmed().toInt(&ok);
  if (!ok || port < 1 || port > 65535) return std::nullopt;
  return port;
}

QString accountNameOf(const QString& senderAddress) {
  const qsizetype at = senderAddress.indexOf(QLatin1Char('@'));
  return at < 0 ? QString() : senderAddress.left(at);
}

}  // namespace tulm::comm
