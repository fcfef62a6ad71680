// Type descriptions of panel entries from the desktop's MIME database, shared by all panels and threads.
#include "panels/type_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QHash>
#include <QMimeDatabase>
#include <mutex>
#include <vector>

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
  // the database once. A name without an extension is its own key (patterns such as "Makefile").
  QString byName(const PanelItem& it) {
    const QByteArray key = hasExtension(it) ? it.key.mid(it.extAt) : it.key;
    {
      const std::lock_guard lock(mutex_);
      if (auto found = byName_.constFind(key); found != byName_.constEnd()) return *found;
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

 private:
  TypeTable() { texts_.push_back(QString()); }  // id 0: by name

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

bool nameTellsType(const PanelItem& it) { return !TypeTable::get().byName(it).isEmpty(); }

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
    text = TypeTable::get().byName(it);
    // Neither the name nor the content gave a type: the extension, as file lists have always shown it.
    if (text.isEmpty())
      text = hasExtension(it) ? QString::fromUtf8(it.key.mid(it.extAt + 1)) + " File" : QStringLiteral("File");
  }
  return it.link == kLink ? "Link to " + text : text;
}

}  // namespace tulm
