// Recording stand-in for the platform's move and delete: remembers every call, optionally lets the real backend
// do the work, and answers with a chosen result otherwise.
#pragma once

#include <QString>
#include <vector>

#include "platform/file_operations.h"

namespace tulm::test {

class FakeFileOperations : public platform::FileOperations {
 public:
  struct Call {
    QString operation;  // "move" or "remove"
    QString source;
    QString target;  // empty for remove
    platform::FileOperationFlags flags;
  };

  // The service that was installed when the fake was made (normally the real backend).
  FakeFileOperations() : real_(&platform::Service<platform::FileOperations>::get()) {}

  platform::FileOperationResult move(const QString& source, const QString& target, platform::FileOperationFlags flags,
                                     const platform::FileOperationHooks& hooks) override {
    calls.push_back({"move", source, target, flags});
    return performForReal ? real_->move(source, target, flags, hooks) : answer;
  }

  platform::FileOperationResult remove(const QString& path, platform::FileOperationFlags flags,
                                       const platform::FileOperationHooks& hooks) override {
    calls.push_back({"remove", path, {}, flags});
    return performForReal ? real_->remove(path, flags, hooks) : answer;
  }

  std::vector<Call> calls;
  bool performForReal = false;
  platform::FileOperationResult answer{true, {}, {}};

 private:
  platform::FileOperations* real_;
};

}  // namespace tulm::test
