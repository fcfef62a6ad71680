// The mail password between the account dialog, the secret store and the record that used to hold it.
#include "comm/mail_password.h"

#include <QDeadlineTimer>
#include <QThread>
#include <mutex>

#include "core/program_folder.h"
#include "core/settings_file_read.h"
#include "core/settings_records.h"

namespace tulm::comm {

namespace {

constexpr const char* kDefaultsFile = "data/mail.ini";
// How long the close waits for the store's last answers.
constexpr int kCloseWaitMs = 5000;

std::optional<QString> passwordIn(const QString& path) {
  const std::optional<QByteArray> bytes = readSettingsFile(path, 4096, LongFile::Refuse);
  if (!bytes) return std::nullopt;
  for (const QByteArray& raw : bytes->split('\n')) {
    const QByteArray line = raw.trimmed();
    if (line.startsWith("password=")) return QString::fromUtf8(line.mid(9));
  }
  return std::nullopt;
}

}  // namespace

QString shippedMailPassword() {
  // A program folder of its own (TULM_HOME) need not have been seeded: the shipped file answers then.
  for (const QString& path : {programPath(kDefaultsFile), shippedFolder() + "/" + kDefaultsFile})
    if (const auto password = passwordIn(path)) return *password;
  return {};
}

QString mailPasswordKey(const QString& folder) { return "smtp-password:" + folder; }

struct MailPassword::Relay {
  std::mutex m;
  MailPassword* owner = nullptr;
};

MailPassword::MailPassword(platform::SecretStore& store, LangRecord& lang, QString key, QString shippedDefault,
                           QObject* parent)
    : QObject(parent),
      store_(store),
      lang_(lang),
      key_(std::move(key)),
      default_(std::move(shippedDefault)),
      relay_(std::make_shared<Relay>()) {
  relay_->owner = this;
}

MailPassword::~MailPassword() {
  {
    const std::lock_guard lock(relay_->m);
    relay_->owner = nullptr;
  }
  if (!worker_) return;
  // Quit after the jobs already queued, so a password typed just before closing still reaches the store.
  QThread* worker = worker_;
  QMetaObject::invokeMethod(
      workerContext_, [worker] { worker->quit(); }, Qt::QueuedConnection);
  if (worker_->wait(QDeadlineTimer(kCloseWaitMs))) {
    delete workerContext_;
    delete worker_;
    return;
  }
  // A store that does not answer (a bus that never greets) holds the worker: the close does not wait for it. Its
  // answer finds no owner, and the thread's objects go when it ends, if the program still runs then.
  QObject* context = workerContext_;
  QObject::connect(worker_, &QThread::finished, worker_, [worker, context] {
    delete context;
    worker->deleteLater();
  });
  if (worker_->isFinished()) {  // it ended between the wait and the connection
    delete context;
    delete worker_;
  }
}

void MailPassword::run(std::function<Answer(platform::SecretStore&)> job, std::function<void(const Answer&)> done) {
  if (!worker_) {
    worker_ = new QThread;
    worker_->setObjectName("secret store");
    workerContext_ = new QObject;
    workerContext_->moveToThread(worker_);
    worker_->start();
  }
  platform::SecretStore* store = &store_;
  QMetaObject::invokeMethod(
      workerContext_,
      [relay = relay_, store, job = std::move(job), done = std::move(done)] {
        const Answer answer = job(*store);
        // Posted while the owner is known to live (it clears the relay before it goes); a posted call whose
        // object went since is dropped by Qt.
        const std::lock_guard lock(relay->m);
        if (relay->owner)
          QMetaObject::invokeMethod(
              relay->owner, [done, answer] { done(answer); }, Qt::QueuedConnection);
      },
      Qt::QueuedConnection);
}

void MailPassword::noteStore(const Answer& answer) {
  runOnly_ = answer.status == platform::SecretStore::Status::Unavailable;
}

void MailPassword::takeFromRecord() {
  const QString old = text(lang_.smtp_password);
  if (old.isEmpty()) return;
  password_ = old;
  asked_ = true;
  // An older program wrote the shipped default into every record it saved: that is no password of the user's
  // own, and the defaults file still has it.
  if (old == default_) {
    setText(lang_.smtp_password, QString());
    return;
  }
  const QString key = key_, label = label_;
  run([key, label, old](platform::SecretStore& s) { return s.store(key, label, old); },
      [this, old](const Answer& answer) {
        noteStore(answer);
        if (!runOnly_ && text(lang_.smtp_password) == old) setText(lang_.smtp_password, QString());
        emit changed();
      });
}

void MailPassword::need() {
  if (asked_) return;
  asked_ = true;
  const QString key = key_;
  run([key](platform::SecretStore& s) { return s.lookup(key); },
      [this](const Answer& answer) {
        noteStore(answer);
        // A password typed while the store was being asked is newer than whatever the store held.
        if (!userSet_) password_ = answer.status == platform::SecretStore::Status::Found ? answer.secret : default_;
        emit changed();
      });
}

void MailPassword::set(const QString& password) {
  userSet_ = true;
  asked_ = true;
  password_ = password;
  // What an older program left in the record is replaced by what the user typed: it is never written again.
  setText(lang_.smtp_password, QString());
  const QString key = key_, label = label_;
  // The shipped default is no secret: the store keeps only a password of the user's own.
  const bool isDefault = password == default_;
  run([key, label, password,
       isDefault](platform::SecretStore& s) { return isDefault ? s.remove(key) : s.store(key, label, password); },
      [this](const Answer& answer) {
        noteStore(answer);
        emit changed();
      });
}

}  // namespace tulm::comm
