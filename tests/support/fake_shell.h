// A Shell that records what it was asked to open or start, and opens nothing.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/shell.h"

namespace tulm::test {

class RecordingShell : public platform::Shell {
 public:
  struct Call {
    enum Kind { Document, Program } kind;
    QString target;
    QStringList arguments;
    QString workingFolder;
  };

  bool openDocument(const QString& target, const QString& workingFolder) override {
    calls.push_back({Call::Document, target, {}, workingFolder});
    return result;
  }
  bool startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder) override {
    calls.push_back({Call::Program, program, arguments, workingFolder});
    return result;
  }

  std::vector<Call> calls;
  bool result = true;  // what every call answers
};

// Installs a RecordingShell for the lifetime of a scope.
class ScopedRecordingShell : public RecordingShell {
 public:
  ScopedRecordingShell() : old_(platform::Service<platform::Shell>::replace(this)) {}
  ~ScopedRecordingShell() override { platform::Service<platform::Shell>::replace(old_); }
  ScopedRecordingShell(const ScopedRecordingShell&) = delete;
  ScopedRecordingShell& operator=(const ScopedRecordingShell&) = delete;

 private:
  platform::Shell* old_;
};

}  // namespace tulm::test
