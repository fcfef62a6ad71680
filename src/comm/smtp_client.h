// The SMTP client: sends one message with libcurl on a worker thread and reports status texts and the outcome.
#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <thread>

#include "comm/mail_message.h"

namespace tulm::comm {

struct SmtpSettings {
  QString host;
  int port = 25;
  bool login = false;  // AUTH LOGIN with user and password
  QString user;
  QString password;
  QString caFile;  // further trusted certificates (a test's own authority); empty: the system's
  int connectTimeoutSeconds = 30;
};

// The server's address for curl: port 465 means TLS from the first byte, every other port plain SMTP that
// upgrades with STARTTLS whenever the server offers it.
QString smtpUrl(const QString& host, int port);

struct SmtpOutcome {
  bool sent = false;
  bool connected = false;  // the server answered: a failure then is the server's refusal
  QString error;           // the library's message, and the server's answer when it gave one
};

// Connects, signs in, sends and disconnects; blocks, so it runs on a worker only. status gets the client's
// texts (never what is sent, so no password); a set stop ends the transfer early.
SmtpOutcome sendOverSmtp(const SmtpSettings& settings, const MailMessage& message,
                         const std::function<void(const QString&)>& status, const std::atomic<bool>& stop);

class SmtpClient : public QObject {
  Q_OBJECT
 public:
  explicit SmtpClient(QObject* parent = nullptr);
  // Stops a running send and waits for its worker.
  ~SmtpClient() override;

  // Starts the send on a worker; false (and nothing started) while one runs.
  bool send(const SmtpSettings& settings, const MailMessage& message);
  bool busy() const { return busy_; }

 signals:
  void status(const QString& text);
  void finished(const tulm::comm::SmtpOutcome& outcome);

 private:
  void done(const SmtpOutcome& outcome);

  std::thread worker_;
  std::atomic<bool> stop_{false};
  bool busy_ = false;
};

}  // namespace tulm::comm
