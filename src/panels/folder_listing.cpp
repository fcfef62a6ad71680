#include "panels/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>

#include "core/file_names.h"
#include "core/folder_reader.h"
#include "panels/listing_worker.h"
#include "panels/parallel_chunks.h"
#include "panels/type_text.h"

namespace tulm {

namespace {

std::mutex hookMutex;
std::function<void(const QString&)> listingHook;
std::function<int(const QString&)> listingError;

void runHook(const QString& folder) {
  std::function<void(const QString&)> hook;
  {
    const std::lock_guard lock(hookMutex);
    hook = listingHook;
  }
  if (hook) hook(folder);
}

int errorForTests(const QString& folder) {
  std::function<int(const QString&)> error;
  {
    const std::lock_guard lock(hookMutex);
    error = listingError;
  }
  return error ? error(folder) : 0;
}

bool stopNow(const Cancelled& cancelled, std::size_t n) {
  // Asked every few hundred entries: often enough to leave a huge folder at once, rarely enough to cost nothing.
  return cancelled && n % 256 == 0 && cancelled();
}

// A large folder's items are made and its entries looked at by a few threads: each stat waits for the file
// system on its own, and the folder's descriptor serves them all.
constexpr std::size_t kPerThread = 16384;
constexpr std::size_t kThreads = 4;

// The bytes of a name for a system call: a name of plain ASCII is written into buffer (no allocation),
// any other goes through pathBytes into spare.
const char* nameBytes(const QString& name, char (&buffer)[256], QByteArray& spare) {
  const qsizetype n = name.size();
  if (n < qsizetype(sizeof buffer)) {
    const char16_t* u = reinterpret_cast<const char16_t*>(name.utf16());
    qsizetype i = 0;
    for (; i < n && u[i] < 0x80; ++i) buffer[i] = char(u[i]);
    if (i == n) {
      buffer[n] = '\0';
      return buffer;
    }
  }
  spare = pathBytes(name);
  return spare.constData();
}

// The size and time of one entry; links are followed so a link to a folder shows as one, a dangling link
// shows as the link itself.
bool statEntry(int fd, const char* name, EntryDetails& d) {
  struct stat st {};
  const bool followed = fstatat(fd, name, &st, 0) == 0;
  if (!followed && fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
  d.size = S_ISDIR(st.st_mode) ? 0 : std::int64_t(st.st_size);
  d.mtime = std::int64_t(st.st_mtim.tv_sec);
  // Pipes, sockets and devices are told by their mode; no file is opened here.
  if (followed) d.type = typeOfMode(st.st_mode);
  return true;
}

// Looks at the entries [0, n) of the open folder, name(i) giving each one's name, on a few threads; put(i, d)
// takes what was found. False when cancelled.
template <class Name, class Put>
bool statAll(int fd, std::size_t n, const Cancelled& cancelled, const Name& name, const Put& put) {
  std::atomic<bool> ok{true};
  inChunks(n, kPerThread, kThreads, [&](std::size_t from, std::size_t to) {
    char buffer[256];
    QByteArray spare;
    for (std::size_t i = from; i < to; ++i) {
      if (stopNow(cancelled, i) || !ok) {
        ok = false;
        return;
      }
      EntryDetails d;
      if (statEntry(fd, nameBytes(name(i), buffer, spare), d)) put(i, d);
    }
  });
  return ok;
}

}  // namespace

void setListingHookForTests(std::function<void(const QString& folder)> hook) {
  const std::lock_guard lock(hookMutex);
  listingHook = std::move(hook);
}

void setListingErrorForTests(std::function<int(const QString& folder)> error) {
  const std::lock_guard lock(hookMutex);
  listingError = std::move(error);
}

FolderListing listFolderNames(const QString& folder, const Cancelled& cancelled, const EarlyItems& early,
                              std::size_t earlyAfter) {
  FolderListing out;
  runHook(folder);
  if (cancelled && cancelled()) return out;
  if (const int error = errorForTests(folder)) {
    out.error = error;
    return out;
  }
  FolderReader dir(pathBytes(folder));
  if (!dir.isOpen()) {
    out.error = dir.error();
    return out;
  }
  const int fd = dir.fd();
  // The names are gathered as bytes in one block first; the items are made from them afterwards, by a few
  // threads for a large folder.
  struct Raw {
    std::size_t at, length;
    bool folder;
    std::uint8_t link;
  };
  std::vector<char> bytes;
  std::vector<Raw> raw;
  bytes.reserve(8192);
  raw.reserve(256);
  // Makes the items [made, raw.size()) of what has been read.
  std::size_t made = 0;
  const auto makeItems = [&] {
    out.items.resize(raw.size());
    inChunks(raw.size() - made, kPerThread, kThreads, [&](std::size_t from, std::size_t to) {
      for (std::size_t i = made + from; i < made + to; ++i)
      {
        out.items[i] = PanelItem::fromBytes(bytes.data() + raw[i].at, raw[i].length, raw[i].folder);
        out.items[i].link = raw[i].link;
      }
    });
    made = raw.size();
  };
  FolderReader::Entry e;
  while (dir.next(e)) {
    if (stopNow(cancelled, raw.size())) return out;
    if (early && earlyAfter > 0 && raw.size() == earlyAfter) {
      makeItems();
      early(out.items);
    }
    bool isDir = e.type == DT_DIR;
    std::uint8_t link = kNotLink;
    // Only a link or an entry of unknown type needs a look to tell a folder: a link to one can be entered.
    if (e.type == DT_LNK || e.type == DT_UNKNOWN) {
      struct stat st {};
      if (e.type == DT_UNKNOWN && fstatat(fd, e.name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
        e.type = DT_LNK;
      const bool followed = fstatat(fd, e.name, &st, 0) == 0;
      if (followed) isDir = S_ISDIR(st.st_mode);
      if (e.type == DT_LNK) link = followed ? kLink : kBrokenLink;
    }
    const std::size_t length = std::strlen(e.name);
    raw.push_back({bytes.size(), length, isDir, link});
    bytes.insert(bytes.end(), e.name, e.name + length);
  }
  if (cancelled && cancelled()) return out;
  makeItems();
  out.readable = true;
  return out;
}

bool fillDetails(const QString& folder, std::vector<PanelItem>& items, const Cancelled& cancelled) {
  FolderReader dir(pathBytes(folder));
  if (!dir.isOpen()) return false;
  return statAll(
      dir.fd(), items.size(), cancelled, [&](std::size_t i) -> const QString& { return items[i].name; },
      [&](std::size_t i, const EntryDetails& d) {
        items[i].size = d.size;
        items[i].mtime = d.mtime;
        items[i].type = d.type;
      });
}

bool readDetails(const QString& folder, const std::vector<QString>& names, std::vector<EntryDetails>& details,
                 const Cancelled& cancelled) {
  FolderReader dir(pathBytes(folder));
  if (!dir.isOpen()) return false;
  details.assign(names.size(), EntryDetails{});
  return statAll(
      dir.fd(), names.size(), cancelled, [&](std::size_t i) -> const QString& { return names[i]; },
      [&](std::size_t i, const EntryDetails& d) { details[i] = d; });
}


std::vector<TypeFound> lookAtContents(const QString& folder, const std::vector<PanelItem>& items,
                                      const Cancelled& cancelled) {
  std::vector<TypeFound> found;
  FolderReader dir(pathBytes(folder));
  if (!dir.isOpen()) return found;
  int looks = kContentLooksPerFolder;
  for (std::size_t i = 0; i < items.size() && looks > 0; ++i) {
    if (stopNow(cancelled, i)) return {};
    const PanelItem& it = items[i];
    if (it.folder || it.link == kBrokenLink || it.type != kTypeByName || nameTellsType(it)) continue;
    --looks;
    if (const TypeId type = typeOfContent(dir.fd(), pathBytes(it.name).constData()); type != kTypeByName)
      found.push_back({std::uint32_t(i), type});
  }
  return found;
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

std::optional<bool> isFolderWithin(const QString& path, int waitMs) {
  static const auto nowhere = std::make_shared<Gate>(nullptr);  // a late answer is dropped
  std::optional<bool> answer;
  callBounded<bool>(
      nowhere, waitMs,
      [path] {
        runHook(path);
        return isFolder(path);
      },
      [&answer](bool folder) { answer = folder; });
  return answer;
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
