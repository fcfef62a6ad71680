// The desktop's secret store (a keyring): look up, store and delete a secret by its key.
#pragma once

#include <QString>
#include <chrono>
#include <memory>

#include "platform/service.h"

namespace tulm::platform {

class SecretStore {
 public:
  enum class Status {
    Found,        // lookup: the secret is in answer.secret
    NotFound,     // lookup: the store holds nothing under the key
    Done,         // store or delete went through
    Unavailable,  // no store to ask (no session bus, no service, locked and refused, no answer in time)
  };
  struct Answer {
    Status status = Status::Unavailable;
    QString secret;  // Found only
    QString reason;  // Unavailable only: why, for a log or a test; never holds the secret
  };

  virtual ~SecretStore() = default;
  // Each call waits for the store, at most a few seconds: call them from a worker, never the window's thread.
  virtual Answer lookup(const QString& key) = 0;
  // label is what a keyring manager shows the user for the entry.
  virtual Answer store(const QString& key, const QString& label, const QString& secret) = 0;
  // Deleting a key the store does not hold is Done as well.
  virtual Answer remove(const QString& key) = 0;
};

// The desktop's own store: the freedesktop Secret Service, reached through libsecret, which is loaded on the first
// call (a start that never asks for a secret does not load it). A call that has no answer within timeout is
// given up and reported Unavailable.
std::unique_ptr<SecretStore> desktopSecretStore(std::chrono::milliseconds timeout = std::chrono::seconds(10));

inline SecretStore& secretStore() { return Service<SecretStore>::get(); }

}  // namespace tulm::platform
