// The copy of one entry as the Copy window runs it: folder recursion without dot names, the conflict modes and
// answers, progress steps and the failures to report at the end; the data goes through the atomic file copy.
#pragma once

#include <QString>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/file_operations.h"

class QThreadPool;

namespace tulm {

// Conflict modes: the items of the copy window's first mode group, in order.
enum ConflictMode { ConflictManual = 0, ConflictOverwriteAll = 1, ConflictSkipAll = 2, ConflictAutoRename = 3 };

// Answers of the "What?" window.
enum ConflictAnswer {
  AnswerOverwrite = 1,
  AnswerOverwriteAll = 2,
  AnswerSkip = 3,
  AnswerSkipAll = 4,
  AnswerRename = 5,
  AnswerAutoRename = 6,
};

class CopyEngine {
 public:
  // The hooks are called one at a time, but the file hooks may come from the engine's helper threads: the
  // small files of a folder are copied by a few threads at once.
  struct Hooks {
    // Manual mode, a target exists: the answer (ConflictAnswer); for AnswerRename the new full path goes into
    // typedPath. overwriteOffered is false when source and target are the same path.
    std::function<int(const QString& target, bool overwriteOffered, QString* typedPath)> askConflict;
    std::function<void()> copyStarted;                    // at the start of every copy call
    std::function<void(std::uint64_t size)> fileStarted;  // a file's data is about to move
    std::function<void(std::uint64_t done, std::uint64_t size)> fileProgress;
    std::function<void()> fileFinished;   // after a file, copied or stopped
    std::function<void()> entryFinished;  // at the end of every copy call
    std::function<bool()> stopRequested;
  };

  // conflictMode is the process-wide mode; answers such as "Overwrite All" change it for later conflicts.
  // keeps says whether the copies take the owner and times of their sources along.
  CopyEngine(int& conflictMode, Hooks hooks, platform::CopyKeeps keeps = platform::CopyKeeps::DataOnly);
  ~CopyEngine();

  // Copies a file, link or folder to the full target path; everything it started is finished when it returns.
  void copy(const QString& source, const QString& target);

  // Entries not copied for a reason other than the user's choice, in the order they happened.
  const std::vector<platform::FileFailure>& failures() const { return failures_; }
  void clearFailures() { failures_.clear(); }

 private:
  bool stopped() const { return hooks_.stopRequested && hooks_.stopRequested(); }
  void copyFolder(const QString& source, const QString& target, const platform::EntryInfo& info);
  void copyFile(const QString& source, const QString& target, bool isLink);
  // Copies an opened small file on a helper thread; at most a few wait their turn, so Stop is seen soon.
  void copyInParallel(std::unique_ptr<platform::SourceFile> in, const QString& source, const QString& target,
                      bool exists);
  // Waits until the helper threads have finished every file given to them.
  void finishParallel();
  void fail(const QString& source, const QString& reason);
  // Decides what to do with an existing target; false to skip. May change target; *exists tells whether
  // something is at the final target.
  bool resolveConflict(const QString& source, QString& target, bool* exists);

  int& conflictMode_;
  Hooks hooks_;
  platform::CopyKeeps keeps_;
  std::vector<platform::FileFailure> failures_;
  int depth_ = 0;  // folder nesting of the running copy
  // The small-file helpers; the folders whose bits and times wait for their files; the files in the helpers'
  // hands. One lock serves the hooks, the failures and the count.
  std::vector<std::function<void()>> folderEnds_;
  std::mutex mutex_;
  std::condition_variable fileDone_;
  int inHelpers_ = 0;
  std::unique_ptr<QThreadPool> helpers_;
};

}  // namespace tulm
