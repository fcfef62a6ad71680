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
  struct Folder;  // an open folder, shared by the batches that copy out of or into it
  struct Batch;   // small files of one folder handed to a helper together
  // A small file whose name was taken in the target while it was copied: asked about on this thread.
  struct Taken {
    std::uint64_t order;
    QString source, target;
  };

  bool stopped() const { return hooks_.stopRequested && hooks_.stopRequested(); }
  // Makes the folder toName in toParent and copies the folder fromName of fromParent into it (AT_FDCWD and
  // paths for the outermost one).
  void copyFolder(int fromParent, const QByteArray& fromName, int toParent, const QByteArray& toName,
                  const QString& source, const QString& target, const platform::EntryInfo& info);
  // Copies the entries of the open folder from into the open folder to, which this copy has just made.
  void fillFolder(const std::shared_ptr<Folder>& from, const std::shared_ptr<Folder>& to, const QString& source,
                  const QString& target);
  // Copies a file or link on this thread, its bar shown; in, when given, is the file already opened.
  void copyFile(const QString& source, const QString& target, bool isLink,
                std::unique_ptr<platform::SourceFile> in = nullptr);
  // Gives the files of batch to the helpers, leaving it empty; at most a few batches wait their turn, so Stop
  // is seen soon.
  void handOver(Batch& batch);
  void runBatch(Batch& batch);
  // Waits until the helpers have finished every batch given to them.
  void finishParallel();
  // Asks, in order, about the names taken meanwhile, once no file is being copied, and copies what the
  // answers say.
  void askTaken();
  void fail(const QString& source, const QString& reason);
  // Decides what to do with an existing target; false to skip. May change target; *exists tells whether
  // something is at the final target.
  bool resolveConflict(const QString& source, QString& target, bool* exists);

  int& conflictMode_;
  Hooks hooks_;
  platform::CopyKeeps keeps_;
  std::vector<platform::FileFailure> failures_;
  std::uint64_t order_ = 0;  // the walk's count of small files, to ask about taken names in order
  bool askingTaken_ = false;
  // The folders whose bits and times wait for their files; the batches in the helpers' hands; the taken names
  // they found. One lock serves the hooks, the failures, the count and the taken names.
  std::vector<std::function<void()>> folderEnds_;
  std::mutex mutex_;
  std::condition_variable batchDone_;
  int inHelpers_ = 0;
  std::vector<Taken> taken_;
  std::unique_ptr<QThreadPool> helpers_;
};

}  // namespace tulm
