// A Session that records every request to end the session and ends nothing.
#pragma once

#include <functional>
#include <vector>

#include "platform/service.h"
#include "platform/session.h"

namespace tulm::test {

class RecordingSession : public platform::Session {
 public:
  struct Call {
    End how;
    Privilege privilege;
    bool operator==(const Call&) const = default;
  };
  bool end(End how, Privilege privilege) override {
    calls.push_back({how, privilege});
    return accept ? accept(how, privilege) : false;
  }
  std::vector<Call> calls;
  // What a request answers; refused when unset.
  std::function<bool(End, Privilege)> accept;
};

// Installs a RecordingSession for the lifetime of a scope.
class ScopedRecordingSession : public RecordingSession {
 public:
  ScopedRecordingSession() : old_(platform::Service<platform::Session>::replace(this)) {}
  ~ScopedRecordingSession() override { platform::Service<platform::Session>::replace(old_); }
  ScopedRecordingSession(const ScopedRecordingSession&) = delete;
  ScopedRecordingSession& operator=(const ScopedRecordingSession&) = delete;

 private:
  platform::Session* old_;
};

}  // namespace tulm::test
