#include "panels/copy_engine.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QStringList>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <cerrno>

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
// Four helpers at least, up to eight where there are cores for them: files of different folders are created
// side by side with little waiting for each other (on a loaded 15-core machine eight copied 20,000 small files
// in a median 0.39 s against 0.50 s with four).
int helperCount() { return std::clamp(QThread::idealThreadCount(), 4, 8); }
// A batch holds the small files of one folder, so each helper mostly fills a folder of its own and the helpers
// seldom wait for each other's entries in one folder; it is also one hand-over and one wake-up for many files.
constexpr std::size_t kBatchFiles = 32;
// Batches handed over but not finished, per helper: one at work and one waiting keeps the helpers busy.
constexpr int kBatchesPerHelper = 2;

int openFolderAt(int parentFd, const QByteArray& name) {
  return ::openat(parentFd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

}  // namespace

struct CopyEngine::Folder {
  explicit Folder(int descriptor) : fd(descriptor) {}
  ~Folder() {
    if (fd >= 0) ::close(fd);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  const int fd;
};

struct CopyEngine::Batch {
  struct File {
    QByteArray name;
    EntryInfo info;  // the walk's stat of the source, the only one it gets
    std::uint64_t order;
  };
  std::shared_ptr<Folder> from, to;
  QString source, target;  // the two folders' paths, for reports and questions
  std::vector<File> files;
};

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
    // Only the outermost folder can be asked into itself: below it, targets lie inside the outermost target.
    if (platform::isInsideFolder(target, source))
      fail(source, "A folder cannot be copied into itself.");
    else
      copyFolder(AT_FDCWD, pathBytes(source), AT_FDCWD, pathBytes(target), source, target, s);
    // Names taken meanwhile are asked about before the folders are finished; then the folders take their
    // bits and times, once the helpers have put every file into them.
    askTaken();
    finishParallel();
    for (const auto& end : folderEnds_) end();
    folderEnds_.clear();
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

namespace {

// The bits a copied folder is made with, and whether they are its final ones: they are when they leave us free to
// fill it; otherwise it is made writable for us first and takes its bits at the end.
struct FolderBits {
  explicit FolderBits(unsigned mode) : bits(mode & 07777) {
    direct = (bits & 0700) == 0700 && (bits & ~platform::creationMask()) == bits;
  }
  mode_t bits;
  bool direct;
  mode_t made() const { return direct ? bits : 0700; }
};

QString folderError(int err) {
  return err == EEXIST ? QString("The target folder already holds an entry of this name.") : platform::errorText(err);
}

}  // namespace

void CopyEngine::copyFolder(int fromParent, const QByteArray& fromName, int toParent, const QByteArray& toName,
                            const QString& source, const QString& target, const EntryInfo& info) {
  // A folder whose name is taken in the target is not merged into it; the user hears of it at the end.
  const FolderBits bits(info.mode);
  if (::mkdirat(toParent, toName.constData(), bits.made()) != 0) {
    fail(source, folderError(errno));
    return;
  }
  const int fromFd = openFolderAt(fromParent, fromName);
  const int fromError = errno;
  const int toFd = fromFd >= 0 ? openFolderAt(toParent, toName) : -1;
  const int toError = errno;
  const auto from = std::make_shared<Folder>(fromFd), to = std::make_shared<Folder>(toFd);
  if (fromFd < 0 || toFd < 0)
    fail(source, platform::errorText(fromFd < 0 ? fromError : toError));
  else
    fillFolder(from, to, source, target);
  // The folder's own time is set once nothing more goes into it; it was made writable for us while filling
  // it, and then takes the source's bits. Both wait for the helpers (inner folders come first).
  folderEnds_.push_back([this, target, stamp = info.stamp, bits] {
    if (keeps_ == platform::CopyKeeps::TimesAndOwner) platform::applyStamp(target, stamp);
    if (!bits.direct) ::chmod(pathBytes(target).constData(), bits.bits);
  });
}

void CopyEngine::fillFolder(const std::shared_ptr<Folder>& from, const std::shared_ptr<Folder>& to,
                            const QString& source, const QString& target) {
  // Every entry is copied, hidden ones (a leading dot) too: a folder copy that left out .git or .config
  // would look complete and not be.
  QStringList names;
  {
    FolderReader dir(from->fd, ".", 0);
    if (!dir.isOpen()) {
      fail(source, platform::errorText(dir.error()));
      return;
    }
    for (const QByteArray& bytes : dir.names()) names << pathFromBytes(bytes);
  }
  names.sort();
  Batch batch{from, to, source, target, {}};
  for (const QString& name : names) {
    if (stopped()) break;
    // The one stat of the entry; the target is not looked at, since this copy has just made its folder: a name
    // taken there meanwhile shows when the copy is linked in.
    const QByteArray bytes = pathBytes(name);
    const EntryInfo info = platform::entryInfoAt(from->fd, bytes);
    if (info.isRegular && info.size <= kSmallFile) {
      batch.files.push_back({bytes, info, order_++});
      if (batch.files.size() == kBatchFiles) handOver(batch);
      continue;
    }
    // Anything else is done on this thread; the files before it go first, so that questions keep their order.
    handOver(batch);
    const QString entrySource = source + "/" + name, entryTarget = target + "/" + name;
    if (!info.exists)
      fail(entrySource, platform::errorText(ENOENT));
    else if (info.isFolder)
      copyFolder(from->fd, bytes, to->fd, bytes, entrySource, entryTarget, info);
    else if (info.isRegular)
      copyFile(entrySource, entryTarget, false, std::make_unique<platform::SourceFile>(from->fd, bytes, info));
    else
      copyFile(entrySource, entryTarget, info.isLink);
  }
  handOver(batch);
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
  // A question never comes while files are still being copied beside it, nor before the questions about
  // names that come earlier.
  askTaken();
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

void CopyEngine::copyFile(const QString& source, const QString& target, bool isLink,
                          std::unique_ptr<platform::SourceFile> in) {
  QString error;
  if (isLink) {
    QString to = target;
    bool exists = false;
    if (!resolveConflict(source, to, &exists)) return;
    if (platform::copyLinkAtomically(source, to, &error, keeps_) != CopyStatus::Done) fail(source, error);
    return;
  }
  // The source is opened before any question, so an unreadable file is never asked about.
  if (!in) in = std::make_unique<platform::SourceFile>(source);
  if (!in->ok()) {
    fail(source, in->error());
    return;
  }
  QString to = target;
  bool exists = false;
  if (!resolveConflict(source, to, &exists)) return;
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

void CopyEngine::handOver(Batch& batch) {
  if (batch.files.empty()) return;
  auto handed = std::make_shared<Batch>(Batch{batch.from, batch.to, batch.source, batch.target, {}});
  handed->files.swap(batch.files);
  bool taken;
  {
    const std::lock_guard lock(mutex_);
    taken = !taken_.empty();
  }
  // A name found taken is asked about before any later file is handed over.
  if (taken) askTaken();
  if (stopped()) return;
  if (!helpers_) {
    helpers_ = std::make_unique<QThreadPool>();
    helpers_->setMaxThreadCount(helperCount());
    helpers_->setObjectName("copy helpers");
  }
  {
    std::unique_lock lock(mutex_);
    batchDone_.wait(lock, [this] { return inHelpers_ < kBatchesPerHelper * helpers_->maxThreadCount(); });
    ++inHelpers_;
  }
  helpers_->start([this, handed = std::move(handed)]() mutable {
    runBatch(*handed);
    handed.reset();  // the folders are closed before the engine hears that the batch is done
    const std::lock_guard lock(mutex_);
    --inHelpers_;
    batchDone_.notify_all();
  });
}

void CopyEngine::runBatch(Batch& batch) {
  const platform::CopyHooks copyHooks{nullptr, hooks_.stopRequested};
  for (const Batch::File& file : batch.files) {
    // A file not begun when Stop comes is left alone; one begun is finished or removed by the copy itself.
    if (stopped()) return;
    const platform::SourceFile in(batch.from->fd, file.name, file.info);
    if (!in.ok()) {
      fail(batch.source + "/" + pathFromBytes(file.name), in.error());
      continue;
    }
    if (hooks_.fileStarted) {
      const std::lock_guard lock(mutex_);
      hooks_.fileStarted(in.size());
    }
    QString error;
    const CopyStatus status = platform::copyNewFileAt(in, batch.to->fd, file.name, copyHooks, &error, keeps_);
    if (status == CopyStatus::Failed) fail(batch.source + "/" + pathFromBytes(file.name), error);
    if (status == CopyStatus::Taken) {
      const QString name = pathFromBytes(file.name);
      const std::lock_guard lock(mutex_);
      taken_.push_back({file.order, batch.source + "/" + name, batch.target + "/" + name});
    }
    if (hooks_.fileFinished) {
      const std::lock_guard lock(mutex_);
      hooks_.fileFinished();
    }
  }
}

void CopyEngine::finishParallel() {
  if (!helpers_) return;
  std::unique_lock lock(mutex_);
  batchDone_.wait(lock, [this] { return inHelpers_ == 0; });
}

void CopyEngine::askTaken() {
  if (askingTaken_) return;
  finishParallel();
  std::vector<Taken> taken;
  {
    const std::lock_guard lock(mutex_);
    taken.swap(taken_);
  }
  if (taken.empty()) return;
  std::sort(taken.begin(), taken.end(), [](const Taken& a, const Taken& b) { return a.order < b.order; });
  askingTaken_ = true;
  for (const Taken& t : taken) {
    if (stopped()) break;
    copyFile(t.source, t.target, false);
  }
  askingTaken_ = false;
}

}  // namespace tulm
