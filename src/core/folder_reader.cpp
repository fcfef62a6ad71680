// Reads the names of one folder through a POSIX directory stream that closes itself.
#include "core/folder_reader.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace tulm {
namespace {

bool dotOrDotDot(const char* n) { return n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)); }

}  // namespace

FolderReader::FolderReader(const QByteArray& path) {
  dir_ = ::opendir(path.constData());
  if (!dir_) error_ = errno;
}

FolderReader::FolderReader(int dirFd, const QByteArray& name, int openFlags) {
  const int fd = ::openat(dirFd, name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | openFlags);
  if (fd < 0) {
    error_ = errno;
    return;
  }
  dir_ = ::fdopendir(fd);
  if (!dir_) {
    error_ = errno;
    ::close(fd);
  }
}

FolderReader::~FolderReader() {
  if (dir_) ::closedir(dir_);
}

int FolderReader::fd() const { return dir_ ? ::dirfd(dir_) : -1; }

bool FolderReader::next(Entry& entry) {
  if (!dir_) return false;
  while (const dirent* e = ::readdir(dir_)) {
    if (dotOrDotDot(e->d_name)) continue;
    entry = {e->d_name, e->d_type};
    return true;
  }
  return false;
}

std::vector<QByteArray> FolderReader::names() {
  std::vector<QByteArray> out;
  Entry e;
  while (next(e)) out.emplace_back(e.name);
  return out;
}

}  // namespace tulm
