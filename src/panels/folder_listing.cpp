#include "panels/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <iterator>
#include <mutex>
#include <tuple>
#include <utility>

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
std::function<void(const char*)> lookHook;
std::atomic<bool> lookHooked{false};  // asked for every entry: the lock is taken only when a test set one

void runLookHook(const char* name) {
  if (!lookHooked.load(std::memory_order_relaxed)) return;
  std::function<void(const char*)> hook;
  {
    const std::lock_guard lock(hookMutex);
    hook = lookHook;
  }
  if (hook) hook(name);
}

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

void setEntryLookHookForTests(std::function<void(const char* name)> hook) {
  const std::lock_guard lock(hookMutex);
  lookHooked = bool(hook);
  lookHook = std::move(hook);
}

void setListingErrorForTests(std::function<int(const QString& folder)> error) {
  const std::lock_guard lock(hookMutex);
  listingError = std::move(error);
}

namespace {

// A folder is read in pieces of this many entries: the reading thread fills one while the workers make the
// items of the ones before it and look at their entries. Small, so the last piece read leaves little to do.
constexpr std::size_t kPiece = 2048;

// One piece of a folder: its names as the folder gave them, then the items and details made from them.
struct Piece {
  struct Raw {
    std::uint32_t at, length;  // of the name in bytes (each name is followed by a zero, for the *at calls)
    bool folder;
    std::uint8_t link;
  };
  std::vector<char> bytes;
  std::vector<Raw> raw;
  std::vector<PanelItem> items;
  std::vector<EntryDetails> details;
};

using Clock = std::chrono::steady_clock;

// What the reading thread and its workers share. The workers keep it alive (each holds a reference), so a
// reading left behind on a volume that does not answer holds nobody up.
class Reading final : public LateDetails {
 public:
  explicit Reading(const QString& folder, const ReadOptions& o) : dir_(pathBytes(folder)), o_(o) {}

  FolderReader& dir() { return dir_; }
  const ReadOptions& options() const { return o_; }
  std::vector<std::unique_ptr<Piece>>& pieces() { return pieces_; }  // the reading thread's only

  // A piece is read: it goes to the workers. The first piece that finds another still waiting calls for help.
  void hand(Piece* p, const std::shared_ptr<Reading>& self) {
    std::unique_lock lock(mutex_);
    toMake_.push_back(p);
    ++handed_;
    const bool help = toMake_.size() > 1 && helpers_ == 0;
    if (help) helpers_ = helpersWanted();
    lock.unlock();
    if (help)
      for (int i = 0; i < helpers_; ++i) listingPool().start([self] { self->work(Clock::time_point::max()); });
  }
  // Until every piece handed has its items; the calling thread makes them too.
  void waitMade() {
    work(Clock::time_point::max(), false);
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return made_ == handed_ || failed_; });
  }
  // Until the details of every piece handed are read, or until deadline. The calling thread looks at entries
  // too when nobody else would (a folder of one piece) or when it waits for all of them anyway; otherwise an
  // entry slow to answer could hold it past the deadline, and the names with it.
  bool waitLooked(Clock::time_point deadline) {
    bool alone = false;
    {
      const std::lock_guard lock(mutex_);
      alone = helpers_ == 0;
    }
    if (alone || deadline == Clock::time_point::max()) work(deadline);
    std::unique_lock lock(mutex_);
    const auto ready = [&] { return looked_ == handed_ || failed_; };
    if (deadline == Clock::time_point::max())
      done_.wait(lock, ready);
    else
      done_.wait_until(lock, deadline, ready);
    return looked_ == handed_ && !failed_;
  }
  bool failed() {
    const std::lock_guard lock(mutex_);
    return failed_;
  }

  bool wait(std::vector<EntryDetails>& details) override {
    waitLooked(Clock::time_point::max());
    if (failed()) return false;
    details = this->details();
    return true;
  }

  // The details of all pieces in the order of the items handed over (order_[i]: the place in the folder's
  // order of the item at i; empty for the folder's own order).
  std::vector<EntryDetails> details() const {
    std::vector<EntryDetails> all;
    for (const auto& p : pieces_) all.insert(all.end(), p->details.begin(), p->details.end());
    if (order_.empty()) return all;
    std::vector<EntryDetails> ordered(order_.size());
    for (std::size_t i = 0; i < order_.size() && order_[i] < all.size(); ++i) ordered[i] = all[order_[i]];
    return ordered;
  }
  void setOrder(std::vector<std::uint32_t> order) { order_ = std::move(order); }

 private:
  static int helpersWanted() {
    // Each stat costs the kernel a name lookup of its own; the reading thread and up to seven workers share
    // them (on a local disk the gain ends near eight).
    static const int n = std::clamp(QThread::idealThreadCount() - 1, 1, 7);
    return n;
  }

  // Makes items, which the names wait for, before it looks at entries; looks only until deadline, and puts
  // back what it did not reach.
  void work(Clock::time_point deadline, bool look = true) {
    for (;;) {
      Piece* p = nullptr;
      std::size_t from = 0;
      bool making = false;
      {
        const std::lock_guard lock(mutex_);
        if (failed_) return;
        if (!toMake_.empty()) {
          p = toMake_.front();
          toMake_.pop_front();
          making = true;
        } else if (look && !toLook_.empty() && Clock::now() < deadline) {
          std::tie(p, from) = toLook_.front();
          toLook_.pop_front();
        } else {
          return;
        }
      }
      if (making) {
        const bool ok = make(*p);
        const std::lock_guard lock(mutex_);
        ++made_;
        if (!ok) failed_ = true;
        if (o_.details)
          toLook_.emplace_back(p, 0);
        else
          ++looked_;
        done_.notify_all();
        continue;
      }
      const std::size_t to = this->look(*p, from, deadline);
      const std::lock_guard lock(mutex_);
      if (to == kStopped) {
        failed_ = true;
      } else if (to < p->raw.size()) {
        toLook_.emplace_front(p, to);
      } else {
        ++looked_;
      }
      done_.notify_all();
    }
  }

  bool make(Piece& p) {
    p.items.resize(p.raw.size());
    for (std::size_t i = 0; i < p.raw.size(); ++i) {
      if (stopNow(o_.cancelled, i)) return false;
      const Piece::Raw& r = p.raw[i];
      p.items[i] = PanelItem::fromBytes(p.bytes.data() + r.at, r.length, r.folder);
      p.items[i].link = r.link;
    }
    p.details.resize(p.raw.size());
    return true;
  }

  // Looks at the entries of p from from on; returns where it stopped at the deadline (the piece's size when
  // done), kStopped when cancelled.
  static constexpr std::size_t kStopped = std::size_t(-1);
  std::size_t look(Piece& p, std::size_t from, Clock::time_point deadline) {
    const int fd = dir_.fd();
    const bool timed = deadline != Clock::time_point::max();
    for (std::size_t i = from; i < p.raw.size(); ++i) {
      if (stopNow(o_.cancelled, i)) return kStopped;
      if (timed && i % 64 == 0 && i > from && Clock::now() >= deadline) return i;
      const char* name = p.bytes.data() + p.raw[i].at;
      runLookHook(name);
      statEntry(fd, name, p.details[i]);
    }
    return p.raw.size();
  }

  FolderReader dir_;
  ReadOptions o_;
  std::vector<std::unique_ptr<Piece>> pieces_;
  std::vector<std::uint32_t> order_;
  std::mutex mutex_;
  std::condition_variable done_;
  std::deque<Piece*> toMake_;
  std::deque<std::pair<Piece*, std::size_t>> toLook_;  // and the first entry not looked at yet
  std::size_t handed_ = 0, made_ = 0, looked_ = 0;
  int helpers_ = 0;
  bool failed_ = false;
};

}  // namespace

FolderListing readFolder(const QString& folder, const ReadOptions& o) {
  FolderListing out;
  runHook(folder);
  const Cancelled& cancelled = o.cancelled;
  if (cancelled && cancelled()) return out;
  if (const int error = errorForTests(folder)) {
    out.error = error;
    return out;
  }
  auto reading = std::make_shared<Reading>(folder, o);
  FolderReader& dir = reading->dir();
  if (!dir.isOpen()) {
    out.error = dir.error();
    return out;
  }
  const int fd = dir.fd();
  auto& pieces = reading->pieces();
  std::size_t count = 0;
  Piece* piece = nullptr;
  const auto hand = [&] {
    if (piece && !piece->raw.empty()) reading->hand(piece, reading);
    piece = nullptr;
  };
  // The items of every piece handed so far, in the folder's order; moved out when nothing needs them after.
  const auto gather = [&](bool move) {
    std::vector<PanelItem> items;
    items.reserve(count);
    for (const auto& p : pieces) {
      if (move)
        std::move(p->items.begin(), p->items.end(), std::back_inserter(items));
      else
        items.insert(items.end(), p->items.begin(), p->items.end());
    }
    return items;
  };
  FolderReader::Entry e;
  while (dir.next(e)) {
    if (stopNow(cancelled, count)) return out;
    if (o.early && o.earlyAfter > 0 && count == o.earlyAfter) {
      hand();
      reading->waitMade();
      if (reading->failed()) return out;
      o.early(gather(false));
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
    if (!piece) {
      pieces.push_back(std::make_unique<Piece>());
      piece = pieces.back().get();
      piece->raw.reserve(kPiece);
      piece->bytes.reserve(kPiece * 32);
    }
    const std::size_t length = std::strlen(e.name);
    piece->raw.push_back({std::uint32_t(piece->bytes.size()), std::uint32_t(length), isDir, link});
    piece->bytes.insert(piece->bytes.end(), e.name, e.name + length + 1);
    ++count;
    if (piece->raw.size() == kPiece) hand();
  }
  hand();
  reading->waitMade();
  if (reading->failed() || (cancelled && cancelled())) return out;
  const bool sizeOrder = sortsBySize(o.sortMode);
  out.items = gather(true);
  // An order by name does not wait for the sizes: it is sorted while the last entries are looked at.
  if (o.sortMode >= 0 && !sizeOrder) {
    std::vector<std::uint32_t> order;
    sortPanelItems(out.items, o.sortMode, o.details ? &order : nullptr);
    reading->setOrder(std::move(order));
  }
  const bool all = reading->waitLooked(count <= o.namesFirstAbove || sizeOrder
                                           ? Clock::time_point::max()
                                           : Clock::now() + std::chrono::milliseconds(std::max(o.namesWaitMs, 0)));
  if (reading->failed() || (cancelled && cancelled())) return {};
  if (!all) {
    out.later = reading;
  } else if (o.details) {
    const std::vector<EntryDetails> details = reading->details();
    for (std::size_t i = 0; i < details.size() && i < out.items.size(); ++i) {
      PanelItem& it = out.items[i];
      it.size = details[i].size;
      it.mtime = details[i].mtime;
      it.type = details[i].type;
    }
  }
  if (sizeOrder) sortPanelItems(out.items, o.sortMode);
  out.readable = true;
  return out;
}

FolderListing listFolderNames(const QString& folder, const Cancelled& cancelled, const EarlyItems& early,
                              std::size_t earlyAfter) {
  ReadOptions o;
  o.cancelled = cancelled;
  o.early = early;
  o.earlyAfter = earlyAfter;
  o.details = false;
  return readFolder(folder, o);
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

FolderListing listFolder(const QString& folder) { return readFolder(folder, ReadOptions{}); }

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
