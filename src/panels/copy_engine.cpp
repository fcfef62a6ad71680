#include "panels/copy_engine.h"

#include <dirent.h>
#include <sys/stat.h>

#include <QStringList>
#include <QThreadPool>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/file_names.h"
#include "core/folder_reader.h"

namespace tulm {

using platform::CopyStatus;
using platform::EntryInfo;
using platform::entryInfo;

namespace {

// Files up to this size inside a folder go to the helper threads: their cost is the file system's work per
// file (create, link, close), which runs side by side; a larger file is bound by the disk and keeps its bar.
constexpr std::uint64_t kSmallFile = 1 << 20;
constexpr int kHelpers = 4;
// Files handed over but not finished: enough to keep the helpers busy, few enough that Stop leaves little to
// skip and that few sources are open at once.
constexpr int kHandedOver = 64;

}  // namespace

CopyEngine::CopyEngine(int& conflictMode, Hooks hooks, platform::CopyKeeps keeps)
    : conflictMode_(conflictMode), hooks_(std::move(hooks)), keeps_(keeps) {}

CopyEngine::~CopyEngine() {
  finishParallel();
  helpers_.reset();  // the helper threads are gone before the lock and the condition they use
}

void CopyEngine::copy(const QString& source, const QString& target) {
  if (hooks_.copyStarted) {
    const std::lock_guard lock(mutex_);
    hooks_.copyStarted();
  }
  const EntryInfo s = entryInfo(source);
  if (!s.exists)
    fail(source, platform::errorText(ENOENT));
  else if (s.isFolder) {
    ++depth_;
    copyFolder(source, target, s);
    --depth_;
    if (depth_ == 0) {
      // The folders take their bits and times once the helpers have put every file into them.
      finishParallel();
      for (const auto& end : folderEnds_) end();
      folderEnds_.clear();
    }
  } else
    copyFile(source, target, s.isLink);
  if (hooks_.entryFinished) {
    const std::lock_guard lock(mutex_);
    hooks_.entryFinished();
  }
}

void CopyEngine::fail(const QString& source, const QString& reason) {
  const std::lock_guard lock(mutex_);
  failures_.push_back({source, reason});
}

void CopyEngine::copyFolder(const QString& source, const QString& target, const EntryInfo& info) {
  // Only the outermost folder can be asked into itself: below it, targets lie inside the outermost target.
  if (depth_ == 1 && platform::isInsideFolder(target, source)) {
    fail(source, "A folder cannot be copied into itself.");
    return;
  }
  // A folder whose name is taken in the target is not merged into it; the user hears of it at the end.
  // Made with its final bits when they leave us free to fill it; otherwise writable first, its bits at the end.
  const mode_t bits = info.mode & 07777;
  const mode_t mask = platform::creationMask();
  const bool direct = (bits & 0700) == 0700 && (bits & ~mask) == bits;
  if (::mkdir(pathBytes(target).constData(), direct ? bits : 0700) != 0) {
    const int err = errno;
    fail(source,
         err == EEXIST ? QString("The target folder already holds an entry of this name.") : platform::errorText(err));
    return;
  }
  // Every entry is copied, hidden ones (a leading dot) too: a folder copy that left out .git or .config
  // would look complete and not be.
  QStringList names;
  FolderReader dir(pathBytes(source));
  if (dir.isOpen()) {
    for (const QByteArray& name : dir.names()) names << pathFromBytes(name);
  } else {
    fail(source, platform::errorText(dir.error()));
  }
  std::sort(names.begin(), names.end());
  for (const QString& name : names) {
    if (stopped()) break;
    copy(source + "/" + name, target + "/" + name);
  }
  // The folder's own time is set once nothing more goes into it; it was made writable for us while filling
  // it, and then takes the source's bits. Both wait for the helpers (inner folders come first).
  folderEnds_.push_back([this, target, stamp = info.stamp, direct, bits] {
    if (keeps_ == platform::CopyKeeps::TimesAndOwner) platform::applyStamp(target, stamp);
    if (!direct) ::chmod(pathBytes(target).constData(), bits);
  });
}

bool CopyEngine::resolveConflict(const QString& source, QString& target, bool* exists) {
  *exists = entryInfo(target).exists;
  if (!*exists) return true;
  switch (conflictMode_) {
    case ConflictOverwriteAll:
      return true;
    case ConflictSkipAll:
      return false;
    case ConflictAutoRename:
      target = platform::autoRenamedPath(target);
      *exists = false;
      return true;
    default:
      break;
  }
  // A question never comes while files are still being copied beside it.
  finishParallel();
  QString typed;
  const int answer = hooks_.askConflict ? hooks_.askConflict(target, source != target, &typed) : AnswerSkip;
  switch (answer) {
    case AnswerOverwrite:
      return true;
    case AnswerOverwriteAll:
      conflictMode_ = ConflictOverwriteAll;
      return true;
    case AnswerSkipAll:
      conflictMode_ = ConflictSkipAll;
      return false;
    case AnswerRename:
      if (typed.isEmpty()) return false;
      target = typed;
      *exists = entryInfo(target).exists;
      return true;
    case AnswerAutoRename:
      conflictMode_ = ConflictAutoRename;
      target = platform::autoRenamedPath(target);
      *exists = false;
      return true;
    default:
      return false;
  }
}

void CopyEngine::copyFile(const QString& source, const QString& target, bool isLink) {
  QString error;
  if (isLink) {
    QString to = target;
    bool exists = false;
    if (!resolveConflict(source, to, &exists)) return;
    if (platform::copyLinkAtomically(source, to, &error, keeps_) != CopyStatus::Done) fail(source, error);
    return;
  }
  // The source is opened before any question, so an unreadable file is never asked about.
  auto in = std::make_unique<platform::SourceFile>(source);
  if (!in->ok()) {
    fail(source, in->error());
    return;
  }
  QString to = target;
  bool exists = false;
  if (!resolveConflict(source, to, &exists)) return;
  if (depth_ > 0 && in->size() <= kSmallFile) {
    copyInParallel(std::move(in), source, to, exists);
    return;
  }
  if (hooks_.fileStarted) {
    const std::lock_guard lock(mutex_);
    hooks_.fileStarted(in->size());
  }
  platform::CopyHooks copyHooks{nullptr, hooks_.stopRequested};
  if (hooks_.fileProgress)
    copyHooks.progress = [this](std::uint64_t done, std::uint64_t size) {
      const std::lock_guard lock(mutex_);
      hooks_.fileProgress(done, size);
    };
  const CopyStatus status = platform::copyFileAtomically(*in, to, exists, copyHooks, &error, keeps_);
  if (status == CopyStatus::Failed) fail(source, error);
  if (hooks_.fileFinished) {
    const std::lock_guard lock(mutex_);
    hooks_.fileFinished();
  }
}

void CopyEngine::copyInParallel(std::unique_ptr<platform::SourceFile> in, const QString& source, const QString& target,
                                bool exists) {
  if (!helpers_) {
    helpers_ = std::make_unique<QThreadPool>();
    helpers_->setMaxThreadCount(kHelpers);
    helpers_->setObjectName("copy helpers");
  }
  {
    std::unique_lock lock(mutex_);
    fileDone_.wait(lock, [this] { return inHelpers_ < kHandedOver; });
    ++inHelpers_;
  }
  std::shared_ptr<platform::SourceFile> file(std::move(in));
  helpers_->start([this, file, source, target, exists]() mutable {
    // A file not begun when Stop comes is left alone; one begun is finished or removed by the copy itself.
    if (!stopped()) {
      if (hooks_.fileStarted) {
        const std::lock_guard lock(mutex_);
        hooks_.fileStarted(file->size());
      }
      QString error;
      const platform::CopyHooks copyHooks{nullptr, hooks_.stopRequested};
      if (platform::copyFileAtomically(*file, target, exists, copyHooks, &error, keeps_) == CopyStatus::Failed)
        fail(source, error);
      if (hooks_.fileFinished) {
        const std::lock_guard lock(mutex_);
        hooks_.fileFinished();
      }
    }
    file.reset();  // the source is closed before the engine hears that the file is done
    const std::lock_guard lock(mutex_);
    --inHelpers_;
    fileDone_.notify_all();
  });
}

void CopyEngine::finishParallel() {
  if (!helpers_) return;
  std::unique_lock lock(mutex_);
  fileDone_.wait(lock, [this] { return inHelpers_ == 0; });
}

}  // namespace tulm
