#include "platform/file_operations.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QMutex>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/file_names.h"
#include "core/folder_reader.h"

namespace tulm::platform {
namespace {

// Blocks grow while they take little time and shrink on a slow disk, so that each takes about 25 to 50 ms:
// progress then comes no more often than every 1,000,000 bytes and, as far as the disk allows, at least every
// 100 ms, and a stop is seen within a block.
constexpr std::size_t kFirstBlock = 1 << 20;
constexpr std::size_t kMaxBlock = 64 << 20;
constexpr std::size_t kMinBlock = 64 << 10;
constexpr std::size_t kBufferSize = 1 << 20;  // reads and writes where the kernel cannot copy by itself
constexpr std::uint64_t kProgressBytes = 1'000'000;
constexpr qint64 kProgressMs = 100;

QByteArray enc(const QString& path) { return pathBytes(path); }

QString folderOf(const QString& path) {
  const int slash = path.lastIndexOf('/');
  if (slash < 0) return ".";
  return slash == 0 ? QString("/") : path.left(slash);
}

QString nameOf(const QString& path) { return path.mid(path.lastIndexOf('/') + 1); }

QString randomSuffix() {
  static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  QString s;
  for (int i = 0; i < 8; ++i) s += QChar(letters[QRandomGenerator::global()->bounded(36)]);
  return s;
}

QString tempPathBeside(const QString& target) { return folderOf(target) + "/" + kTempPrefix + randomSuffix(); }

bool isTempName(const char* name) {
  const std::size_t prefix = sizeof(kTempPrefix) - 1;
  if (std::strncmp(name, kTempPrefix, prefix) != 0 || std::strlen(name) != prefix + 8) return false;
  for (const char* c = name + prefix; *c; ++c)
    if (!((*c >= 'a' && *c <= 'z') || (*c >= '0' && *c <= '9'))) return false;
  return true;
}

// A temporary file of ours is in use exactly while the copy that made it holds its lock; a crashed copy's lock
// went with its process. A link temporary lives only between symlink() and rename(), so one older than a
// minute is a crash's. Each folder is looked at once per run: our own copies leave nothing behind.
void removeStaleTemps(const QString& folder) {
  static QMutex mutex;
  static QSet<QByteArray> cleaned;
  const QByteArray path = enc(folder);
  {
    QMutexLocker lock(&mutex);
    if (cleaned.contains(path)) return;
    cleaned.insert(path);
  }
  FolderReader dir(AT_FDCWD, path, 0);
  if (!dir.isOpen()) return;
  const int dirFd = dir.fd();
  std::vector<QByteArray> names;
  for (QByteArray& name : dir.names())
    if (isTempName(name.constData())) names.push_back(std::move(name));
  for (const QByteArray& name : names) {
    struct stat st;
    if (::fstatat(dirFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISLNK(st.st_mode)) {
      if (std::int64_t(::time(nullptr)) - std::int64_t(st.st_mtim.tv_sec) > 60) ::unlinkat(dirFd, name.constData(), 0);
      continue;
    }
    if (!S_ISREG(st.st_mode)) continue;
    const int fd = ::openat(dirFd, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat held;
    // Unlinked only while we hold its lock and the name still names the file we locked.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 &&
        ::fstatat(dirFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && st.st_dev == held.st_dev &&
        st.st_ino == held.st_ino)
      ::unlinkat(dirFd, name.constData(), 0);
    ::close(fd);
  }
}

timespec toTimespec(std::int64_t sec, std::int64_t nsec) {
  timespec t{};
  t.tv_sec = time_t(sec);
  t.tv_nsec = long(nsec);
  return t;
}

EntryStamp stampOf(const struct stat& st) {
  return {unsigned(st.st_uid),
          unsigned(st.st_gid),
          std::int64_t(st.st_atim.tv_sec),
          std::int64_t(st.st_atim.tv_nsec),
          std::int64_t(st.st_mtim.tv_sec),
          std::int64_t(st.st_mtim.tv_nsec)};
}

// The owner as far as we may give it: both ids, or at least the group where only that is allowed.
void keepOwner(int fd, const EntryStamp& stamp) {
  if (::fchown(fd, uid_t(stamp.uid), gid_t(stamp.gid)) != 0) (void)::fchown(fd, uid_t(-1), gid_t(stamp.gid));
}

void keepTimes(int fd, const EntryStamp& stamp) {
  const timespec times[2] = {toTimespec(stamp.accessSec, stamp.accessNsec),
                             toTimespec(stamp.modifySec, stamp.modifyNsec)};
  (void)::futimens(fd, times);
}

// What a finished copy takes from its source besides the data: the owner first, since changing it can clear
// mode bits; then the bits where the creation mask took some away; the times last, after all data.
void keepAttributes(int out, const SourceFile& source, mode_t mode, CopyKeeps keeps) {
  const bool keep = keeps == CopyKeeps::TimesAndOwner;
  if (keep) keepOwner(out, source.stamp());
  if ((mode & ~creationMask()) != mode || keep) ::fchmod(out, mode);
  if (keep) keepTimes(out, source.stamp());
}

// Gives the open unnamed file out the name inside folderFd; 0 or the error number. Linking the open file itself
// needs no path walk, but the kernel allows it only to privileged processes; the others take the /proc name, and
// once refused the first way is not tried again.
int linkOpenFile(int out, int folderFd, const char* name) {
  static std::atomic<bool> emptyPathRefused{false};
  if (!emptyPathRefused.load(std::memory_order_relaxed)) {
    if (::linkat(out, "", folderFd, name, AT_EMPTY_PATH) == 0) return 0;
    if (errno != EPERM && errno != ENOENT && errno != EINVAL) return errno;
    emptyPathRefused.store(true, std::memory_order_relaxed);
  }
  const QByteArray self = "/proc/self/fd/" + QByteArray::number(out);
  return ::linkat(AT_FDCWD, self.constData(), folderFd, name, AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

// Names in a folder except "." and "..", in byte order so that runs are repeatable.
bool listFolder(const QString& folder, QStringList& names, int* error) {
  FolderReader dir(enc(folder));
  if (!dir.isOpen()) {
    *error = dir.error();
    return false;
  }
  for (const QByteArray& name : dir.names()) names << pathFromBytes(name);
  std::sort(names.begin(), names.end());
  return true;
}

bool writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= std::size_t(n);
  }
  return true;
}

// Moves the data of in to out; returns 0 or the error number, -1 when stopped.
int copyData(int in, int out, std::uint64_t size, const CopyHooks& hooks) {
  if (hooks.stopRequested && hooks.stopRequested()) return -1;
  // Where the file system shares blocks between files (btrfs, XFS), the copy is a reference to the source's
  // blocks, made at once and whole or not at all; anywhere else it says no and the data is moved below.
  if (size > 0 && ::ioctl(out, FICLONE, in) == 0) {
    if (hooks.progress && size >= kProgressBytes) hooks.progress(size, size);
    return 0;
  }
  bool useRange = true;
  std::vector<char> buffer;
  std::size_t block = kFirstBlock;
  std::uint64_t done = 0, reported = 0;
  QElapsedTimer sinceReport, blockTimer;
  sinceReport.start();
  for (;;) {
    if (hooks.stopRequested && hooks.stopRequested()) return -1;
    // The size known at the start is the end: no extra call just to see the end of the file.
    if (size > 0 && done >= size) break;
    blockTimer.start();
    ssize_t n;
    if (useRange) {
      n = ::copy_file_range(in, nullptr, out, nullptr, block, 0);
      // Kernels and file systems that cannot copy between these files say so on the first call; some
      // special files report no data at all through it. Both fall back to plain reads and writes.
      if (done == 0 &&
          (n == 0 || (n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP ||
                                errno == EBADF || errno == EPERM || errno == ETXTBSY)))) {
        useRange = false;
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return errno;
    } else {
      if (buffer.empty()) buffer.resize(kBufferSize);
      n = ::read(in, buffer.data(), std::min(block, buffer.size()));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return errno;
      if (n > 0 && !writeAll(out, buffer.data(), std::size_t(n))) return errno;
    }
    if (n == 0) break;
    done += std::uint64_t(n);
    const qint64 ms = blockTimer.elapsed();
    if (ms > 50 && block > kMinBlock) block = std::max(kMinBlock, block / 2);
    if (ms < 25 && block < kMaxBlock) block = std::min(kMaxBlock, block * 2);
    if (hooks.progress && (done - reported >= kProgressBytes || sinceReport.elapsed() >= kProgressMs)) {
      hooks.progress(done, std::max(size, done));
      reported = done;
      sinceReport.start();
    }
  }
  // A file that showed progress on the way shows its end too; a small one is reported by its caller's end.
  if (hooks.progress && reported > 0 && done != reported) hooks.progress(done, std::max(size, done));
  return 0;
}

void addFailure(std::vector<FileFailure>& failures, const QString& path, const QString& reason) {
  failures.push_back({path, reason});
}

// Removes the entry name inside the open folder dirFd; a folder's content first. Links are unlinked as
// links, and folders are opened with O_NOFOLLOW relative to their parent, so the walk cannot leave the tree.
bool removeAt(int dirFd, const QByteArray& name, const QString& shown, std::vector<FileFailure>& failures) {
  struct stat st;
  if (::fstatat(dirFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) return true;
    addFailure(failures, shown, errorText(errno));
    return false;
  }
  if (!S_ISDIR(st.st_mode)) {
    if (::unlinkat(dirFd, name.constData(), 0) == 0 || errno == ENOENT) return true;
    addFailure(failures, shown, errorText(errno));
    return false;
  }
  bool ok = true;
  {
    FolderReader dir(dirFd, name, O_NOFOLLOW);
    if (!dir.isOpen()) {
      addFailure(failures, shown, errorText(dir.error()));
      return false;
    }
    for (const QByteArray& child : dir.names())
      ok = removeAt(dir.fd(), child, shown + "/" + pathFromBytes(child), failures) && ok;
  }
  if (::unlinkat(dirFd, name.constData(), AT_REMOVEDIR) == 0) return true;
  // A folder whose content failed is still full; its own entries already say why.
  if (ok) addFailure(failures, shown, errorText(errno));
  return false;
}

// Puts what a move wrote at name inside dirFd on the disk: a file's data, a folder's entries and everything
// in it. Links and other special entries are entries of their folder and go with it.
bool syncWritten(int dirFd, const QByteArray& name, const QString& shown, std::vector<FileFailure>& failures) {
  struct stat st {};
  if (::fstatat(dirFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    addFailure(failures, shown, errorText(errno));
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    FolderReader dir(dirFd, name, O_NOFOLLOW);
    if (!dir.isOpen()) {
      addFailure(failures, shown, errorText(dir.error()));
      return false;
    }
    bool ok = true;
    for (const QByteArray& child : dir.names())
      ok = syncWritten(dir.fd(), child, shown + "/" + pathFromBytes(child), failures) && ok;
    if (::fsync(dir.fd()) != 0) {
      addFailure(failures, shown, errorText(errno));
      return false;
    }
    // Reading the folder touched its access time, which the move had carried over from the source.
    const timespec times[2] = {st.st_atim, {0, UTIME_OMIT}};
    ::utimensat(dirFd, name.constData(), times, AT_SYMLINK_NOFOLLOW);
    return ok;
  }
  if (!S_ISREG(st.st_mode)) return true;
  const int fd = ::openat(dirFd, name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0 || ::fdatasync(fd) != 0) {
    addFailure(failures, shown, errorText(errno));
    if (fd >= 0) ::close(fd);
    return false;
  }
  ::close(fd);
  return true;
}

// The copy of a moved entry must be on the disk before its source goes, or a crash could lose both. Only
// what the move wrote is synced, and then the folder that holds it: never the whole volume, whose other
// pending writes would make each move wait for them.
bool syncMoved(const QString& path, std::vector<FileFailure>& failures) {
  const int dirFd = ::open(enc(folderOf(path)).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) {
    addFailure(failures, path, errorText(errno));
    return false;
  }
  const qsizetype cut = path.lastIndexOf('/');
  const QByteArray name = enc(cut < 0 ? path : path.mid(cut + 1));
  bool ok = syncWritten(dirFd, name, path, failures);
  if (ok && ::fsync(dirFd) != 0) {
    addFailure(failures, path, errorText(errno));
    ok = false;
  }
  ::close(dirFd);
  return ok;
}

void showErrors(const FileOperationFlags& flags, const FileOperationHooks& hooks, const FileOperationResult& r) {
  if (flags.noErrorUi || !hooks.showError) return;
  for (const FileFailure& f : r.failures) hooks.showError(f.path + ": " + f.reason);
}

class LinuxFileOperations : public FileOperations {
 public:
  FileOperationResult move(const QString& source, const QString& target, FileOperationFlags flags,
                           const FileOperationHooks& hooks) override {
    FileOperationResult result;
    const EntryInfo s = entryInfo(source);
    if (!s.exists) {
      addFailure(result.failures, source, errorText(ENOENT));
      showErrors(flags, hooks, result);
      return result;
    }
    if (source == target) {
      result.done = true;
      result.finalPath = target;
      return result;
    }
    const EntryInfo t = entryInfo(target);
    QString dest = target;
    bool replace = false;
    if (t.exists) {
      if (flags.renameOnCollision) {
        dest = autoRenamedPath(target);
      } else if (!flags.noConfirmation && !(hooks.confirm && hooks.confirm("Replace?", target))) {
        return result;
      } else {
        replace = true;
      }
    }
    if (s.isFolder && isInsideFolder(dest, source)) {
      addFailure(result.failures, source, "A folder cannot be moved into itself.");
      showErrors(flags, hooks, result);
      return result;
    }
    const int r =
        replace ? ::rename(enc(source).constData(), enc(dest).constData())
                : ::renameat2(AT_FDCWD, enc(source).constData(), AT_FDCWD, enc(dest).constData(), RENAME_NOREPLACE);
    if (r == 0) {
      result.done = true;
      result.finalPath = dest;
      return result;
    }
    if (errno != EXDEV) {
      addFailure(result.failures, source, errorText(errno));
      showErrors(flags, hooks, result);
      return result;
    }
    // Another volume: the source goes only after its complete copy is in place.
    CopyHooks copyHooks{hooks.progress, hooks.stopRequested};
    std::vector<FileFailure> failures;
    // Also true for a folder that takes a free new name: whatever copyTree makes there is ours alone.
    const bool createdFolder = s.isFolder && !entryInfo(dest).exists;
    if (copyTree(source, dest, copyHooks, failures, CopyKeeps::TimesAndOwner) == CopyStatus::Done &&
        syncMoved(dest, failures)) {
      removeTree(source, failures);
      result.done = true;
      result.finalPath = dest;
    } else if (createdFolder) {
      // The source is untouched, so the incomplete copy of a folder is taken away again.
      std::vector<FileFailure> ignored;
      removeTree(dest, ignored);
    }
    if (failures.empty() && !result.done) addFailure(failures, source, "Stopped.");
    result.failures = std::move(failures);
    showErrors(flags, hooks, result);
    return result;
  }

  FileOperationResult remove(const QString& path, FileOperationFlags flags, const FileOperationHooks& hooks) override {
    FileOperationResult result;
    if (!entryInfo(path).exists) {
      addFailure(result.failures, path, errorText(ENOENT));
      showErrors(flags, hooks, result);
      return result;
    }
    if (!flags.noConfirmation && !(hooks.confirm && hooks.confirm("Delete?", path))) return result;
    result.done = removeTree(path, result.failures);
    showErrors(flags, hooks, result);
    return result;
  }
};

}  // namespace

FileOperationFlags FileOperationFlags::fromValue(unsigned value) {
  FileOperationFlags f;
  f.silent = value & 0x4;
  f.renameOnCollision = value & 0x8;
  f.noConfirmation = value & 0x10;
  f.noErrorUi = value & 0x400;
  return f;
}

unsigned FileOperationFlags::value() const {
  return (silent ? 0x4u : 0u) | (renameOnCollision ? 0x8u : 0u) | (noConfirmation ? 0x10u : 0u) |
         (noErrorUi ? 0x400u : 0u);
}

unsigned creationMask() {
  // The bits new files and folders lose on creation. Reading umask(2) means setting it, and for that moment
  // every other thread would create its files with the wrong bits; the kernel also tells it in the status file.
  static const mode_t mask = [] {
    mode_t m = 022;  // the usual mask, where the kernel does not say
    if (FILE* status = std::fopen("/proc/self/status", "re")) {
      char line[256];
      unsigned value = 0;
      while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "Umask: %o", &value) == 1) {
          m = mode_t(value & 0777);
          break;
        }
      std::fclose(status);
    }
    return m;
  }();
  return mask;
}

QString errorText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

namespace {

EntryInfo infoOf(const struct stat& st) {
  EntryInfo info;
  info.exists = true;
  info.isFolder = S_ISDIR(st.st_mode);
  info.isLink = S_ISLNK(st.st_mode);
  info.isRegular = S_ISREG(st.st_mode);
  info.size = std::uint64_t(st.st_size);
  info.mode = st.st_mode;
  info.stamp = stampOf(st);
  return info;
}

}  // namespace

EntryInfo entryInfo(const QString& path) {
  struct stat st;
  if (path.isEmpty() || ::lstat(enc(path).constData(), &st) != 0) return {};
  return infoOf(st);
}

EntryInfo entryInfoAt(int folderFd, const QByteArray& name) {
  struct stat st;
  if (name.isEmpty() || ::fstatat(folderFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return {};
  return infoOf(st);
}

SourceFile::SourceFile(const QString& path) {
  fd_ = ::open(enc(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) {
    error_ = errorText(errno);
    return;
  }
  struct stat st;
  const bool statted = ::fstat(fd_, &st) == 0;
  if (!statted || !S_ISREG(st.st_mode)) {
    error_ = statted ? QString("Not a regular file.") : errorText(errno);
    ::close(fd_);
    fd_ = -1;
    return;
  }
  // Opened non-blocking only so that a file swapped for a pipe cannot hang us; reads of a regular file
  // are not affected by it.
  size_ = std::uint64_t(st.st_size);
  mode_ = st.st_mode;
  stamp_ = stampOf(st);
}

SourceFile::SourceFile(int folderFd, const QByteArray& name, const EntryInfo& info) {
  if (!info.isRegular) {
    error_ = info.exists ? QString("Not a regular file.") : errorText(ENOENT);
    return;
  }
  fd_ = ::openat(folderFd, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) {
    error_ = errorText(errno);
    return;
  }
  size_ = info.size;
  mode_ = info.mode;
  stamp_ = info.stamp;
}

SourceFile::~SourceFile() {
  if (fd_ >= 0) ::close(fd_);
}

CopyStatus copyFileAtomically(const SourceFile& source, const QString& target, bool targetExists,
                              const CopyHooks& hooks, QString* error, CopyKeeps keeps) {
  // Permission bits travel with the data; set-id bits do not, since the copy has a new owner.
  const mode_t mode = source.mode() & 0777;
  const bool replacing = targetExists;
  const QString folder = folderOf(target);
  removeStaleTemps(folder);
  int out = ::open(enc(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  const bool unnamed = out >= 0;
  QString temp;  // the temporary name, once there is one
  for (int attempt = 0; attempt < 100 && out < 0; ++attempt) {
    temp = tempPathBeside(target);
    out = ::open(enc(temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (out < 0 && errno != EEXIST) break;
  }
  if (out < 0) {
    if (error) *error = errorText(errno);
    return CopyStatus::Failed;
  }
  // Held until the file is closed: it tells the stale-file cleanup that this one is in use.
  (void)::flock(out, LOCK_EX | LOCK_NB);
  bool linkedAsTarget = false;
  auto fail = [&](int err) {
    if (out >= 0) ::close(out);
    if (!temp.isEmpty()) ::unlink(enc(temp).constData());
    if (linkedAsTarget) ::unlink(enc(target).constData());
    if (error) *error = err < 0 ? QString("Stopped.") : errorText(err);
    return err < 0 ? CopyStatus::Stopped : CopyStatus::Failed;
  };
  if (const int r = copyData(source.fd(), out, source.size(), hooks); r != 0) return fail(r);
  keepAttributes(out, source, mode, keeps);
  // An old target is replaced only by data already on disk, so a crash cannot leave neither of the two.
  if (replacing && ::fsync(out) != 0) return fail(errno);
  if (unnamed) {
    // A new target takes its name directly (a link never replaces); an old one is replaced by a rename from
    // a temporary name, which exists only for that moment.
    auto linkAs = [out](const QByteArray& name) { return linkOpenFile(out, AT_FDCWD, name.constData()); };
    if (!replacing) {
      if (const int r = linkAs(enc(target)); r != 0) return fail(r);
      linkedAsTarget = true;
    } else {
      int r = EEXIST;
      for (int attempt = 0; attempt < 100 && r == EEXIST; ++attempt) {
        temp = tempPathBeside(target);
        r = linkAs(enc(temp));
      }
      if (r != 0) {
        temp.clear();
        return fail(r);
      }
    }
  }
  // The data of a replacing copy is on disk already, so its name moves over the target while the file is
  // still open and locked; any other copy closes first, since close may be the first to report a write error.
  if (replacing) {
    if (::rename(enc(temp).constData(), enc(target).constData()) != 0) return fail(errno);
    temp.clear();
  }
  const int closed = ::close(out);
  out = -1;
  if (closed != 0) return fail(errno);
  if (!temp.isEmpty() && ::rename(enc(temp).constData(), enc(target).constData()) != 0) return fail(errno);
  return CopyStatus::Done;
}

CopyStatus copyNewFileAt(const SourceFile& source, int folderFd, const QByteArray& name, const CopyHooks& hooks,
                         QString* error, CopyKeeps keeps) {
  const mode_t mode = source.mode() & 0777;
  int out = ::openat(folderFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  QByteArray temp;  // the temporary name, where the file system has no unnamed files
  for (int attempt = 0; attempt < 100 && out < 0; ++attempt) {
    temp = enc(kTempPrefix + randomSuffix());
    out = ::openat(folderFd, temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (out < 0 && errno != EEXIST) break;
  }
  if (out < 0) {
    if (error) *error = errorText(errno);
    return CopyStatus::Failed;
  }
  // A named temporary is held locked until closed: it tells the stale-file cleanup that it is in use.
  if (!temp.isEmpty()) (void)::flock(out, LOCK_EX | LOCK_NB);
  bool named = false;  // the copy holds the final name
  auto fail = [&](int err) {
    if (out >= 0) ::close(out);
    if (!temp.isEmpty()) ::unlinkat(folderFd, temp.constData(), 0);
    if (named) ::unlinkat(folderFd, name.constData(), 0);
    if (error) *error = err < 0 ? QString("Stopped.") : errorText(err);
    return err < 0 ? CopyStatus::Stopped : CopyStatus::Failed;
  };
  if (const int r = copyData(source.fd(), out, source.size(), hooks); r != 0) return fail(r);
  keepAttributes(out, source, mode, keeps);
  if (temp.isEmpty()) {
    if (const int r = linkOpenFile(out, folderFd, name.constData()); r != 0) {
      if (r != EEXIST) return fail(r);
      ::close(out);
      return CopyStatus::Taken;
    }
    named = true;
    const int closed = ::close(out);
    out = -1;
    return closed == 0 ? CopyStatus::Done : fail(errno);
  }
  // Closed before it gets the name, since close may be the first to report a write error.
  const int closed = ::close(out);
  out = -1;
  if (closed != 0) return fail(errno);
  int r = ::renameat2(folderFd, temp.constData(), folderFd, name.constData(), RENAME_NOREPLACE) == 0 ? 0 : errno;
  if (r == EINVAL || r == ENOSYS) {
    // File systems that cannot rename without replacing leave a moment between the look and the rename.
    struct stat st;
    r = ::fstatat(folderFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0      ? EEXIST
        : ::renameat(folderFd, temp.constData(), folderFd, name.constData()) == 0 ? 0
                                                                                  : errno;
  }
  if (r == EEXIST) {
    ::unlinkat(folderFd, temp.constData(), 0);
    return CopyStatus::Taken;
  }
  return r == 0 ? CopyStatus::Done : fail(r);
}

CopyStatus copyLinkAtomically(const QString& source, const QString& target, QString* error, CopyKeeps keeps) {
  QByteArray text(4096, '\0');
  const ssize_t n = ::readlink(enc(source).constData(), text.data(), std::size_t(text.size()));
  if (n < 0 || n >= text.size()) {
    if (error) *error = n < 0 ? errorText(errno) : QString("Link text too long.");
    return CopyStatus::Failed;
  }
  text.truncate(int(n));
  removeStaleTemps(folderOf(target));
  QString temp;
  int r = -1;
  for (int attempt = 0; attempt < 100 && r != 0; ++attempt) {
    temp = tempPathBeside(target);
    r = ::symlink(text.constData(), enc(temp).constData());
    if (r != 0 && errno != EEXIST) break;
  }
  if (r == 0 && keeps == CopyKeeps::TimesAndOwner) {
    const EntryInfo s = entryInfo(source);
    if (s.exists) applyStamp(temp, s.stamp);
  }
  if (r != 0 || ::rename(enc(temp).constData(), enc(target).constData()) != 0) {
    const int err = errno;
    if (r == 0) ::unlink(enc(temp).constData());
    if (error) *error = errorText(err);
    return CopyStatus::Failed;
  }
  return CopyStatus::Done;
}

void applyStamp(const QString& path, const EntryStamp& stamp) {
  const QByteArray p = enc(path);
  if (::fchownat(AT_FDCWD, p.constData(), uid_t(stamp.uid), gid_t(stamp.gid), AT_SYMLINK_NOFOLLOW) != 0)
    (void)::fchownat(AT_FDCWD, p.constData(), uid_t(-1), gid_t(stamp.gid), AT_SYMLINK_NOFOLLOW);
  const timespec times[2] = {toTimespec(stamp.accessSec, stamp.accessNsec),
                             toTimespec(stamp.modifySec, stamp.modifyNsec)};
  (void)::utimensat(AT_FDCWD, p.constData(), times, AT_SYMLINK_NOFOLLOW);
}

CopyStatus copyTree(const QString& source, const QString& target, const CopyHooks& hooks,
                    std::vector<FileFailure>& failures, CopyKeeps keeps) {
  const EntryInfo s = entryInfo(source);
  QString error;
  if (!s.exists) {
    addFailure(failures, source, errorText(ENOENT));
    return CopyStatus::Failed;
  }
  if (s.isLink) {
    if (copyLinkAtomically(source, target, &error, keeps) == CopyStatus::Done) return CopyStatus::Done;
    addFailure(failures, source, error);
    return CopyStatus::Failed;
  }
  if (s.isFolder) {
    if (isInsideFolder(target, source)) {
      addFailure(failures, source, "A folder cannot be copied into itself.");
      return CopyStatus::Failed;
    }
    if (::mkdir(enc(target).constData(), 0700) != 0) {
      addFailure(failures, source, errorText(errno));
      return CopyStatus::Failed;
    }
    QStringList names;
    int err = 0;
    if (!listFolder(source, names, &err)) {
      addFailure(failures, source, errorText(err));
      return CopyStatus::Failed;
    }
    CopyStatus status = CopyStatus::Done;
    for (const QString& name : names) {
      if (hooks.stopRequested && hooks.stopRequested()) {
        status = CopyStatus::Stopped;
        break;
      }
      const CopyStatus sub = copyTree(source + "/" + name, target + "/" + name, hooks, failures, keeps);
      if (sub == CopyStatus::Stopped) {
        status = sub;
        break;
      }
      if (sub == CopyStatus::Failed) status = sub;
    }
    // chmod leaves the times alone, and changing the owner could clear bits of the mode: owner first.
    if (keeps == CopyKeeps::TimesAndOwner) applyStamp(target, s.stamp);
    ::chmod(enc(target).constData(), s.mode & 07777);
    return status;
  }
  const SourceFile in(source);
  if (!in.ok()) {
    addFailure(failures, source, in.error());
    return CopyStatus::Failed;
  }
  const CopyStatus status = copyFileAtomically(in, target, entryInfo(target).exists, hooks, &error, keeps);
  if (status == CopyStatus::Failed) addFailure(failures, source, error);
  return status;
}

bool removeTree(const QString& path, std::vector<FileFailure>& failures) {
  const QString name = nameOf(path);
  if (name.isEmpty() || name == "." || name == "..") {
    addFailure(failures, path, errorText(EINVAL));
    return false;
  }
  const int parent = ::open(enc(folderOf(path)).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (parent < 0) {
    addFailure(failures, path, errorText(errno));
    return false;
  }
  const bool ok = removeAt(parent, enc(name), path, failures);
  ::close(parent);
  return ok;
}

QString autoRenamedPath(const QString& target) {
  const QString folder = folderOf(target);
  const QString prefix = folder.endsWith('/') ? folder : folder + "/";
  const QString name = nameOf(target);
  for (int n = 1;; ++n) {
    const QString candidate = prefix + QString::number(n) + "_" + name;
    if (!entryInfo(candidate).exists) return candidate;
  }
}

QString resolvedPath(const QString& path) {
  // The nearest existing ancestor is resolved by the system; what lies below it is kept as written.
  QString existing = path, rest;
  char buffer[PATH_MAX];
  while (!existing.isEmpty()) {
    if (::realpath(enc(existing).constData(), buffer)) {
      const QString base = pathFromBytes(buffer);
      return base == "/" && !rest.isEmpty() ? rest : base + rest;
    }
    const QString up = folderOf(existing);
    if (up == existing || up == ".") break;
    rest = "/" + nameOf(existing) + rest;
    existing = up;
  }
  return {};
}

QString resolvedEntryPath(const QString& path) {
  const QString name = nameOf(path);
  if (name.isEmpty() || name == "." || name == ".." || !path.contains('/')) return resolvedPath(path);
  const QString folder = resolvedPath(folderOf(path));
  if (folder.isEmpty()) return {};
  return folder.endsWith('/') ? folder + name : folder + "/" + name;
}

bool isInsideFolder(const QString& candidate, const QString& folder) {
  char buffer[PATH_MAX];
  if (!::realpath(enc(folder).constData(), buffer)) return false;
  const QString base = pathFromBytes(buffer);
  const QString resolved = resolvedPath(candidate);
  if (resolved.isEmpty()) return false;
  return resolved == base || resolved.startsWith(base == "/" ? base : base + "/");
}

bool isFolderPath(const QString& path) {
  struct stat st;
  return !path.isEmpty() && ::stat(enc(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool makeFolders(const QString& path) {
  if (path.isEmpty()) return false;
  if (isFolderPath(path)) return true;
  const QString up = folderOf(path);
  if (up != path && up != "." && !makeFolders(up)) return false;
  return ::mkdir(enc(path).constData(), 0777) == 0 || (errno == EEXIST && isFolderPath(path));
}

}  // namespace tulm::platform

TULM_PLATFORM_SERVICE(tulm::platform::FileOperations, tulm::platform::LinuxFileOperations)
