#include "panels/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "core/file_names.h"
#include "core/folder_reader.h"

namespace tulm {

FolderListing listFolder(const QString& folder) {
  FolderListing out;
  const QByteArray path = pathBytes(folder);
  FolderReader dir(path);
  if (!dir.isOpen()) return out;
  out.readable = true;
  const int fd = dir.fd();
  out.items.reserve(256);
  FolderReader::Entry e;
  while (dir.next(e)) {
    struct stat st {};
    bool folder = e.type == DT_DIR;
    std::int64_t size = 0, mtime = 0;
    // Links are followed so a link to a folder can be entered; a dangling link shows as the link itself.
    const int flags = e.type == DT_LNK || e.type == DT_UNKNOWN ? 0 : AT_SYMLINK_NOFOLLOW;
    if (fstatat(fd, e.name, &st, flags) == 0 || fstatat(fd, e.name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
      folder = S_ISDIR(st.st_mode);
      size = folder ? 0 : std::int64_t(st.st_size);
      mtime = std::int64_t(st.st_mtim.tv_sec);
    }
    out.items.push_back(PanelItem::make(pathFromBytes(e.name), folder, size, mtime));
  }
  return out;
}

bool isFolder(const QString& path) {
  struct stat st {};
  return stat(pathBytes(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

int countEntries(const QString& folder) {
  FolderReader dir(pathBytes(folder));
  if (!dir.isOpen()) return -1;
  int n = 0;
  FolderReader::Entry e;
  while (dir.next(e)) ++n;
  return n;
}

static std::int64_t ns(const timespec& t) { return std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec; }

int EntryCounter::count(const QString& folder) {
  struct stat st {};
  if (stat(pathBytes(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    folder_.clear();
    return -1;
  }
  const bool same = folder == folder_ && st.st_dev == dev_ && st.st_ino == ino_ && ns(st.st_mtim) == mtimeNs_ &&
                    ns(st.st_ctim) == ctimeNs_;
  if (same && trusted_) return count_;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  folder_ = folder;
  dev_ = st.st_dev;
  ino_ = st.st_ino;
  mtimeNs_ = ns(st.st_mtim);
  ctimeNs_ = ns(st.st_ctim);
  // Time stamps are coarse: an entry added within the same clock tick as the last change may leave the
  // modification time as it was. Only a stamp well in the past proves that any later change will show.
  constexpr std::int64_t kSlackNs = 2'000'000'000;
  trusted_ = ns(now) - mtimeNs_ > kSlackNs;
  ++readings_;
  count_ = countEntries(folder);
  return count_;
}

}  // namespace tulm
