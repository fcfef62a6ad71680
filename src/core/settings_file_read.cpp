#include "core/settings_file_read.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

namespace tulm {
namespace {

struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::optional<QByteArray> readSettingsFile(const QString& path, qint64 maxBytes, LongFile longFile) {
  if (path.isEmpty() || maxBytes < 0) return std::nullopt;
  // O_NONBLOCK: opening a FIFO with no writer would otherwise wait forever; the type is checked on the open
  // descriptor, so the file cannot be swapped between the check and the read.
  const Descriptor d{::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (d.fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(d.fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  if (longFile == LongFile::Refuse && st.st_size > maxBytes) return std::nullopt;

  // The size is only a hint (the file may grow while it is read), so the read itself stops at the limit; one
  // byte beyond it tells a refused long file from one that is exactly the limit.
  const qint64 want = longFile == LongFile::Refuse ? maxBytes + 1 : maxBytes;
  QByteArray bytes;
  bytes.resize(qsizetype(std::min<qint64>(want, std::max<qint64>(st.st_size, 0) + 1)));
  qint64 got = 0;
  for (;;) {
    if (got == bytes.size()) {
      if (got >= want) break;
      bytes.resize(qsizetype(std::min<qint64>(want, std::max<qint64>(2 * got, 4096))));
    }
    const ssize_t n = ::read(d.fd, bytes.data() + got, size_t(bytes.size() - got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    got += n;
  }
  if (longFile == LongFile::Refuse && got > maxBytes) return std::nullopt;
  bytes.truncate(qsizetype(got));
  return bytes;
}

}  // namespace tulm
