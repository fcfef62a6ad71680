// Reading a folder for a panel (names, folder flags, 64-bit sizes, times) and counting its entries.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "panels/panel_sort.h"

namespace tulm {

// The size, time and mode-given type of one entry.
struct EntryDetails {
  std::int64_t size = 0;   // 0 for a folder
  std::int64_t mtime = 0;  // 0 where the entry could not be looked at
  std::uint16_t type = 0;  // a type told by the entry's mode (TypeId, type_text.h); 0: by its name
};

// Sizes and times of a listing handed over before all of them were read (see readFolder).
class LateDetails {
 public:
  virtual ~LateDetails() = default;
  // Waits until the last one is read: one for each item, in the order of the listing's items. False
  // when the reading was cancelled or the folder could not be looked at any more. Blocks: a worker's call.
  virtual bool wait(std::vector<EntryDetails>& details) = 0;
};

struct FolderListing {
  bool readable = false;  // false: the folder is missing or cannot be read; items is empty
  int error = 0;          // errno of the failed open when not readable (0 for a cancelled reading)
  std::vector<PanelItem> items;
  // Set when the names were handed over before their sizes and times: those follow through it.
  std::shared_ptr<LateDetails> later;
};

// Every entry but "." and "..", hidden ones included. Sizes and times come from the entries' metadata
// (fstatat on the open folder), no entry is opened. A link to a folder counts as a folder.
FolderListing listFolder(const QString& folder);

// Asked between entries; true abandons the reading (the panel has moved on).
using Cancelled = std::function<bool()>;
// Given the items read so far (in the folder's order) while a very large folder is still being read.
using EarlyItems = std::function<void(std::vector<PanelItem> items)>;
// How a folder is read by readFolder.
struct ReadOptions {
  Cancelled cancelled;
  EarlyItems early;            // given the first earlyAfter items of a folder of more entries
  std::size_t earlyAfter = 0;  // 0: no early items
  bool details = true;         // sizes and times too, one stat per entry relative to the open folder
  // A folder of more entries than namesFirstAbove has its names wait namesWaitMs for the last sizes and times
  // once every name is read and sorted; past it, the names are handed over with `later` to fetch the rest.
  // A smaller folder comes whole.
  std::size_t namesFirstAbove = std::size_t(-1);
  int namesWaitMs = 0;
  // The items come sorted in this order (SortMode); -1: in the folder's. An order by name is sorted while the
  // last entries are looked at.
  int sortMode = -1;
};
// Reads folder: the folder's entries are read on the calling thread while a few workers of the listing pool
// make the items and look at the entries behind it, a piece at a time.
FolderListing readFolder(const QString& folder, const ReadOptions& options);

// The names and folder flags only: the type the folder gives with each name, and a stat only for links and
// entries of unknown type. Sizes and times stay 0 until fillDetails. A cancelled reading is not readable.
// A folder of more than earlyAfter entries hands its first earlyAfter items to early on the way.
FolderListing listFolderNames(const QString& folder, const Cancelled& cancelled = {}, const EarlyItems& early = {},
                              std::size_t earlyAfter = 0);
// Sizes and times of items listed by listFolderNames from folder, one stat each relative to the open folder.
// False when the folder cannot be opened any more or the filling was cancelled.
bool fillDetails(const QString& folder, std::vector<PanelItem>& items, const Cancelled& cancelled = {});
// A type found by looking into a file: the row of the item and its type (TypeId, type_text.h).
struct TypeFound {
  std::uint32_t row;
  std::uint16_t type;
};
// The types of the files among items (listed from folder) whose names tell nothing, from their first bytes;
// at most kContentLooksPerFolder files are opened. Empty when the folder cannot be opened or it was cancelled.
inline constexpr int kContentLooksPerFolder = 2000;
std::vector<TypeFound> lookAtContents(const QString& folder, const std::vector<PanelItem>& items,
                                      const Cancelled& cancelled = {});

// Runs on the reading thread before a folder is read or counted; a test blocks in it to stand for a folder
// on a volume that does not answer. Empty by default.
void setListingHookForTests(std::function<void(const QString& folder)> hook);
// Asked on the reading thread before a folder is opened: an errno other than 0 fails the reading with it, as
// the file system would (a test run as root cannot make a folder it may not read). Empty by default.
void setListingErrorForTests(std::function<int(const QString& folder)> error);

// Asked on a reading's thread before each entry's size and time are looked at; a test blocks in it to stand
// for a volume slow to answer them. Empty by default.
void setEntryLookHookForTests(std::function<void(const char* name)> hook);

// Whether path names an existing folder (following links).
bool isFolder(const QString& path);
// The same, looked at on the panels' worker pool (the hook above runs first) and waited for up to waitMs:
// nothing when there was no answer by then, as on a volume that does not answer.
std::optional<bool> isFolderWithin(const QString& path, int waitMs);
// How long the window waits for such a look at a folder the user asked to enter: one frame.
inline constexpr int kLookWaitMs = 16;

// Counts the entries of folders for the panel refresh. A folder whose identity and modification time are
// unchanged since the last count, and whose change is old enough that no later change can hide in the same
// time stamp, still has the count it had: then no listing is read at all.
class EntryCounter {
 public:
  // The number of entries of folder, or -1 when it cannot be read.
  int count(const QString& folder);
  // How many times count() had to read the folder (for measurements and tests).
  int readings() const { return readings_; }

 private:
  QString folder_;
  std::uint64_t dev_ = 0, ino_ = 0;
  std::int64_t mtimeNs_ = -1, ctimeNs_ = -1;
  bool trusted_ = false;
  int count_ = -1;
  int readings_ = 0;
};

// Reads all entries of folder and returns their number (-1 when it cannot be read).
int countEntries(const QString& folder);

}  // namespace tulm
