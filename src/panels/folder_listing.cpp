#include "panels/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include "core/file_names.h"
#include "core/folder_reader.h"

namespace tulm {

namespace {

std::mutex hookMutex;
std::function<void(const QString&)> listingHook;

void runHook(const QString& folder) {
  std::function<void(const QString&)> hook;
  {
    const std::lock_guard lock(hookMutex);
    hook = listingHook;
  }
  if (hook) hook(folder);
}

bool stopNow(const Cancelled& cancelled, std::size_t n) {
  // Asked every few hundred entries: often enough to leave a huge folder at once, rarely enough to cost nothing.
  return cancelled && n % 256 == 0 && cancelled();
}

}  // namespace

void setListingHookForTests(std::function<void(const QString& folder)> hook) {
  const std::lock_guard lock(hookMutex);
  listingHook = std::move(hook);
}

FolderListing listFolderNames(const QString& folder, const Cancelled& cancelled) {
  FolderListing out;
  runHook(folder);
  if (cancelled && cancelled()) return out;
  FolderReader dir(pathBytes(folder));
  if (!dir.isOpen()) return out;
  const int fd = dir.fd();
  out.items.reserve(256);
  FolderReader::Entry e;
  while (dir.next(e)) {
    if (stopNow(cancelled, out.items.size())) {
      out.items.clear();
      return out;
    }
    bool isDir = e.type == DT_DIR;
    // Only a link or an entry of unknown type needs a look to tell a folder: a link to one can be entered.
    if (e.type == DT_LNK || e.type == DT_UNKNOWN) {
      struct stat st {};
      if (fstatat(fd, e.name, &st, 0) == 0) isDir = S_ISDIR(st.st_mode);
    }
    out.items.push_back(PanelItem::make(pathFromBytes(e.name), isDir));
  }
  out.readable = true;
  return out;
}

bool fillDetails(const QString& folder, std::vector<PanelItem>& items, const Cancelled& cancelled) {
  FolderReader dir(pathBytes(folder));
  if (!dir.isOpen()) return false;
  const int fd = dir.fd();
  const auto fillRange = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      if (stopNow(cancelled, i)) return false;
      PanelItem& it = items[i];
      const QByteArray name = pathBytes(it.name);
      struct stat st {};
      // Links are followed so a link to a folder shows as one; a dangling link shows as the link itself.
      if (fstatat(fd, name.constData(), &st, 0) == 0 ||
          fstatat(fd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        it.size = S_ISDIR(st.st_mode) ? 0 : std::int64_t(st.st_size);
        it.mtime = std::int64_t(st.st_mtim.tv_sec);
      }
    }
    return true;
  };
  // A large folder's entries are looked at by a few threads at once: each stat waits for the file system on
  // its own, and the folder's descriptor serves them all.
  constexpr std::size_t kPerThread = 16384;
  const std::size_t threads = std::clamp<std::size_t>(items.size() / kPerThread, 1, 4);
  if (threads == 1) return fillRange(0, items.size());
  const std::size_t chunk = items.size() / threads;
  std::atomic<bool> ok{true};
  std::vector<std::thread> helpers;
  for (std::size_t t = 1; t < threads; ++t)
    helpers.emplace_back([&, t] {
      if (!fillRange(t * chunk, t + 1 == threads ? items.size() : (t + 1) * chunk)) ok = false;
    });
  if (!fillRange(0, chunk)) ok = false;
  for (std::thread& h : helpers) h.join();
  return ok;
}

FolderListing listFolder(const QString& folder) {
  FolderListing out = listFolderNames(folder);
  if (out.readable) fillDetails(folder, out.items);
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
  runHook(folder);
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
