#include "core/atomic_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include "core/file_names.h"

namespace tulm {
namespace {

// Creates a new file beside target with the given mode, under a name no other file has; -1 when it cannot.
// The mode goes to open() itself, so the process's umask applies as to any new file and never has to be changed.
int createBeside(const QByteArray& target, mode_t mode, QByteArray& temp, const QByteArray& ending = {}) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = target + '.' + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + ending;
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool writeAll(int fd, const QByteArray& bytes) {
  const char* p = bytes.constData();
  qsizetype left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, size_t(left));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    left -= n;
  }
  return true;
}

}  // namespace

bool writeFileAtomically(const QString& path, const QByteArray& bytes, FileAccess access) {
  const QByteArray target = pathBytes(path);
  QByteArray temp;
  const int fd = createBeside(target, access == FileAccess::OwnerOnly ? 0600 : 0666, temp);
  if (fd < 0) return false;
  // An owner-only file is exactly 0600 whatever the umask took off; a failure to say so is a failed write.
  bool ok = access != FileAccess::OwnerOnly || ::fchmod(fd, 0600) == 0;
  ok = ok && writeAll(fd, bytes);
  ok = ok && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  ok = ok && ::rename(temp.constData(), target.constData()) == 0;
  if (!ok) ::unlink(temp.constData());
  return ok;
}

bool writeFileThrough(const QString& path, const std::function<bool(const QString&)>& write) {
  const QFileInfo given(path);
  // Over a link the file it points to changes; the link stays.
  const QFileInfo target(given.exists() ? given.canonicalFilePath() : given.absoluteFilePath());
  const QString name = target.fileName();
  const qsizetype dot = name.lastIndexOf('.');
  const QByteArray ending = dot < 0 ? QByteArray() : pathBytes(name.mid(dot));
  const QByteArray targetBytes = pathBytes(target.filePath());
  QByteArray temp;
  // Hidden while it is being written, so a file panel does not show a half-made picture.
  const int fd = createBeside(pathBytes(target.absolutePath() + "/." + name), 0666, temp, ending);
  if (fd < 0) return false;
  bool ok = ::close(fd) == 0;
  ok = ok && write(pathFromBytes(temp));
  struct stat old {};
  if (ok && ::stat(targetBytes.constData(), &old) == 0) ok = ::chmod(temp.constData(), old.st_mode & 07777) == 0;
  ok = ok && ::rename(temp.constData(), targetBytes.constData()) == 0;
  if (!ok) ::unlink(temp.constData());
  return ok;
}

}  // namespace tulm
