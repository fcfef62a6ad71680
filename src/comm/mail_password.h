// The mail account's password: kept in the desktop's secret store, never in data/lang.dat; asked for and stored
// on a worker, the answers queued back to the window's thread.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "platform/secret_store.h"

class QThread;

namespace tulm {
struct LangRecord;
}

namespace tulm::comm {

// The shipped default password (data/mail.ini beside the other defaults: the program folder's, else the shipped
// one); empty when neither has one.
QString shippedMailPassword();
// The store's key for the one account of the program folder at folder.
QString mailPasswordKey(const QString& folder);

class MailPassword : public QObject {
  Q_OBJECT
 public:
  // lang is the record whose smtp_password field this object empties; it must outlive this object.
  MailPassword(platform::SecretStore& store, LangRecord& lang, QString key, QString shippedDefault,
               QObject* parent = nullptr);
  // Waits a few seconds for what was handed to the store; a store that does not answer by then is left behind.
  ~MailPassword() override;

  // A record written by an older program holds the password: it is this run's password and moves to the store.
  // The field is emptied once the store has it; without a store it stays as it was, so nothing is lost and
  // nothing new is written in the clear.
  void takeFromRecord();
  // Asks the store, once; until it answers, ready() is false and password() empty.
  void need();
  bool ready() const { return password_.has_value(); }
  QString password() const { return password_.value_or(QString()); }
  // The password the user typed in the account dialog: this run's from now on, and handed to the store.
  void set(const QString& password);
  // No store answered the last request: the password lives until the program closes.
  bool runOnly() const { return runOnly_; }
  // What a keyring manager shows for the entry.
  void setLabel(const QString& label) { label_ = label; }

 signals:
  // ready(), password() or runOnly() may have changed.
  void changed();

 private:
  using Answer = platform::SecretStore::Answer;
  // Runs job on the worker, then done with its answer on this object's thread.
  void run(std::function<Answer(platform::SecretStore&)> job, std::function<void(const Answer&)> done);
  void noteStore(const Answer& answer);

  platform::SecretStore& store_;
  LangRecord& lang_;
  const QString key_;
  const QString default_;
  QString label_ = QStringLiteral("Tulm commander 2 mail password");
  std::optional<QString> password_;
  bool asked_ = false;
  bool userSet_ = false;
  bool runOnly_ = false;
  // The worker's way back to this object; emptied when it goes, so a late answer goes nowhere.
  struct Relay;
  std::shared_ptr<Relay> relay_;
  QThread* worker_ = nullptr;
  QObject* workerContext_ = nullptr;
};

}  // namespace tulm::comm
