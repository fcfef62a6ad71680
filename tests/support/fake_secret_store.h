// A SecretStore that keeps its secrets in memory and records every call: install it with
// ScopedService<SecretStore> in a test. Its calls come from the program's worker, so it locks.
#pragma once

#include <QMap>
#include <QStringList>
#include <mutex>

#include "platform/secret_store.h"

namespace tulm::test {

class RecordingSecretStore : public tulm::platform::SecretStore {
 public:
  Answer lookup(const QString& key) override {
    std::lock_guard lock(m_);
    calls_.append("lookup " + key);
    if (!available_) return {Status::Unavailable, {}, "no store in this test"};
    if (!secrets_.contains(key)) return {Status::NotFound, {}, {}};
    return {Status::Found, secrets_.value(key), {}};
  }
  Answer store(const QString& key, const QString& label, const QString& secret) override {
    std::lock_guard lock(m_);
    calls_.append("store " + key);
    labels_[key] = label;
    if (!available_) return {Status::Unavailable, {}, "no store in this test"};
    secrets_[key] = secret;
    return {Status::Done, {}, {}};
  }
  Answer remove(const QString& key) override {
    std::lock_guard lock(m_);
    calls_.append("remove " + key);
    if (!available_) return {Status::Unavailable, {}, "no store in this test"};
    secrets_.remove(key);
    return {Status::Done, {}, {}};
  }

  // A store that is missing (no session bus, no service, locked and refused) answers every call Unavailable.
  void setAvailable(bool available) {
    std::lock_guard lock(m_);
    available_ = available;
  }
  void put(const QString& key, const QString& secret) {
    std::lock_guard lock(m_);
    secrets_[key] = secret;
  }
  QMap<QString, QString> secrets() const {
    std::lock_guard lock(m_);
    return secrets_;
  }
  QStringList calls() const {
    std::lock_guard lock(m_);
    return calls_;
  }

 private:
  mutable std::mutex m_;
  bool available_ = true;
  QMap<QString, QString> secrets_;
  QMap<QString, QString> labels_;
  QStringList calls_;
};

}  // namespace tulm::test
