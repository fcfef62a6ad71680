// Reads the names of one folder through a POSIX directory stream that closes itself: "." and ".." never come out.
#pragma once

#include <dirent.h>

#include <QByteArray>
#include <vector>

namespace tulm {

class FolderReader {
 public:
  // Opens the folder at path (raw bytes, as the file system has the name).
  explicit FolderReader(const QByteArray& path);
  // Opens the folder `name` inside the open folder dirFd; openFlags are added to O_RDONLY | O_DIRECTORY |
  // O_CLOEXEC (O_NOFOLLOW, say, so a link put in its place is not followed).
  FolderReader(int dirFd, const QByteArray& name, int openFlags);
  ~FolderReader();
  FolderReader(const FolderReader&) = delete;
  FolderReader& operator=(const FolderReader&) = delete;

  bool isOpen() const { return dir_ != nullptr; }
  // errno of the failed open (0 when open).
  int error() const { return error_; }
  // The folder's descriptor for the *at() calls; valid while the reader lives.
  int fd() const;

  struct Entry {
    const char* name;    // valid until the next call of next()
    unsigned char type;  // DT_DIR, DT_REG, DT_LNK ... or DT_UNKNOWN
  };
  // The next entry other than "." and ".."; false at the end or when the folder is not open.
  bool next(Entry& entry);
  // Every remaining name, in the order the file system gives them.
  std::vector<QByteArray> names();

 private:
  DIR* dir_ = nullptr;
  int error_ = 0;
};

}  // namespace tulm
