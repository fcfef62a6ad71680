// Type descriptions of panel entries from the desktop's MIME database, shared by all panels and threads.
#include "panels/type_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QHash>
#include <QMimeDatabase>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "panels/listing_worker.h"
#include "panels/panel_sort.h"

namespace tulm {
namespace {

// A leading dot makes a hidden name, not an extension (".profile" has none), nor does a trailing one.
bool hasExtension(const PanelItem& it) { return it.extAt > 0 && it.extAt < it.key.size() - 1; }

// The database may be asked from any thread; the table of descriptions and the per-name cache are ours.
class TypeTable {
 public:
  static TypeTable& get() {
    static TypeTable table;
    return table;
  }

  TypeId idOf(const QMimeType& t) {
    if (t.isDefault()) return kTypeByName;
    const QString description = t.comment();
    const std::lock_guard lock(mutex_);
    if (auto found = ids_.constFind(description); found != ids_.constEnd()) return *found;
    if (texts_.size() > 0xffff) return kTypeByName;  // never in practice: the database has some thousand types
    texts_.push_back(description);
    const auto id = TypeId(texts_.size() - 1);
    ids_.insert(description, id);
    return id;
  }
  QString text(TypeId id) {
    const std::lock_guard lock(mutex_);
    return id < texts_.size() ? texts_[id] : QString();
  }

  // What the name alone says ("" when it says nothing), once per extension: a folder of 20,000 photos asks
  // the database once. A name without an extension is its own key (patterns such as "Makefile"). Nothing
  // when the database is not loaded yet and the caller may not wait for it.
  std::optional<QString> byName(const PanelItem& it, bool mayWait) {
    const QByteArray key = hasExtension(it) ? it.key.mid(it.extAt) : it.key;
    {
      const std::lock_guard lock(mutex_);
      if (auto found = byName_.constFind(key); found != byName_.constEnd()) return *found;
    }
    if (!loaded()) {
      if (!mayWait) {
        load();
        return std::nullopt;
      }
      waitLoaded();
    }
    const QMimeType t = db_.mimeTypeForFile(it.name, QMimeDatabase::MatchExtension);
    const QString text = t.isDefault() ? QString() : t.comment();
    const std::lock_guard lock(mutex_);
    // Names without extensions may each be different; the cache stays small however many there are.
    if (byName_.size() > 8192) byName_.clear();
    byName_.insert(key, text);
    return text;
  }

  QMimeDatabase& db() { return db_; }

  bool loaded() const { return loaded_.load(std::memory_order_acquire); }
  // Starts the loading once; the first look-up reads the desktop's type files, tens of milliseconds.
  void load() {
    std::function<void()> hook;
    {
      const std::lock_guard lock(mutex_);
      if (loading_ || loaded()) return;
      loading_ = true;
      hook = hook_;
    }
    listingPool().start([this, hook = std::move(hook)] {
      if (hook) hook();
      db_.mimeTypeForName(QStringLiteral("text/plain"));
      std::vector<std::pair<std::shared_ptr<Gate>, std::function<void()>>> waiting;
      {
        const std::lock_guard lock(mutex_);
        loaded_.store(true, std::memory_order_release);
        loading_ = false;
        waiting.swap(waiting_);
      }
      loadedNow_.notify_all();
      for (auto& [gate, f] : waiting) gate->post(std::move(f));
    });
  }
  // A worker's wait: every look-up goes through the one loading.
  void waitLoaded() {
    load();
    std::unique_lock lock(mutex_);
    loadedNow_.wait(lock, [&] { return loaded(); });
  }
  void whenLoaded(const std::shared_ptr<Gate>& gate, std::function<void()> f) {
    {
      const std::lock_guard lock(mutex_);
      if (!loaded()) {
        waiting_.emplace_back(gate, std::move(f));
      } else {
        f = nullptr;
      }
    }
    if (f) {
      gate->post(std::move(f));
      return;
    }
    load();
  }
  void reloadForTests(std::function<void()> hook) {
    const std::lock_guard lock(mutex_);
    hook_ = std::move(hook);
    loaded_ = false;
    byName_.clear();
  }

 private:
  TypeTable() { texts_.push_back(QString()); }  // id 0: by name

  std::atomic<bool> loaded_{false};
  std::condition_variable loadedNow_;
  bool loading_ = false;
  std::function<void()> hook_;
  std::vector<std::pair<std::shared_ptr<Gate>, std::function<void()>>> waiting_;

  std::mutex mutex_;
  std::vector<QString> texts_;
  QHash<QString, TypeId> ids_;
  QHash<QByteArray, QString> byName_;
  QMimeDatabase db_;
};

TypeId idOfMime(const char* name) {
  TypeTable& table = TypeTable::get();
  return table.idOf(table.db().mimeTypeForName(QString::fromLatin1(name)));
}

// Enough for the content rules of the common formats (images, archives, executables, scripts, text).
constexpr qsizetype kHeadBytes = 4096;

}  // namespace

TypeId typeOfMode(mode_t mode) {
  if (S_ISFIFO(mode)) return idOfMime("inode/fifo");
  if (S_ISSOCK(mode)) return idOfMime("inode/socket");
  if (S_ISCHR(mode)) return idOfMime("inode/chardevice");
  if (S_ISBLK(mode)) return idOfMime("inode/blockdevice");
  return kTypeByName;
}

bool nameTellsType(const PanelItem& it) { return !TypeTable::get().byName(it, true)->isEmpty(); }

TypeId typeOfContent(int dirFd, const char* name) {
  // O_NONBLOCK: a file swapped for a pipe after the listing does not hold the reader.
  const int fd = ::openat(dirFd, name, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return kTypeByName;
  struct stat st {};
  QByteArray head;
  bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (regular && st.st_size > 0) {
    head.resize(qsizetype(std::min<off_t>(st.st_size, kHeadBytes)));
    const ssize_t n = ::read(fd, head.data(), size_t(head.size()));
    head.resize(n > 0 ? qsizetype(n) : 0);
    regular = n > 0;
  }
  ::close(fd);
  if (!regular) return kTypeByName;
  if (head.isEmpty()) return idOfMime("application/x-zerosize");
  TypeTable& table = TypeTable::get();
  return table.idOf(table.db().mimeTypeForData(head));
}

QString typeText(const PanelItem& it) {
  if (it.link == kBrokenLink) return QStringLiteral("Broken link");
  QString text;
  if (it.folder) {
    text = QStringLiteral("Folder");
  } else if (it.type != kTypeByName) {
    text = TypeTable::get().text(it.type);
  } else {
    const std::optional<QString> byName = TypeTable::get().byName(it, false);
    if (!byName) return QString();  // shown once the database is there
    text = *byName;
    // Neither the name nor the content gave a type: the extension, as file lists have always shown it.
    if (text.isEmpty())
      text = hasExtension(it) ? QString::fromUtf8(it.key.mid(it.extAt + 1)) + " File" : QStringLiteral("File");
  }
  return it.link == kLink ? "Link to " + text : text;
}

}  // namespace tulm

namespace tulm {

void loadTypeDatabase() { TypeTable::get().load(); }

void whenTypeDatabaseLoaded(const std::shared_ptr<Gate>& gate, std::function<void()> loaded) {
  TypeTable::get().whenLoaded(gate, std::move(loaded));
}

bool typeDatabaseLoaded() { return TypeTable::get().loaded(); }

void reloadTypeDatabaseForTests(std::function<void()> hook) { TypeTable::get().reloadForTests(std::move(hook)); }

}  // namespace tulm
