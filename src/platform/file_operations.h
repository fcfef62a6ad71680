// Moving and deleting entries (our stand-in for the Windows shell file operation) and the safe file-system
// steps beneath them and the copy engine: atomic single-entry copy, tree copy and tree removal.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/service.h"

namespace tulm::platform {

// An entry that could not be copied, moved or deleted, and why (the system's error text).
struct FileFailure {
  QString path;
  QString reason;
};

// The four flags of the shell file operation that callers combine; value() gives the Windows bit layout.
struct FileOperationFlags {
  bool silent = false;             // no progress display of the platform's own
  bool noConfirmation = false;     // never ask before replacing or deleting
  bool renameOnCollision = false;  // a target that exists gets a new free name instead
  bool noErrorUi = false;          // errors only go back to the caller, never into a window of the platform

  static FileOperationFlags fromValue(unsigned value);
  unsigned value() const;
  bool operator==(const FileOperationFlags&) const = default;
};

// What a move or delete may call back into: questions, progress, stop, error display.
struct FileOperationHooks {
  // Asked before replacing an existing target (title "Replace?") or deleting (title "Delete?"), unless
  // noConfirmation; answering false leaves the entry alone. Without a hook the answer is no.
  std::function<bool(const QString& title, const QString& path)> confirm;
  // Bytes of the current file done and its size; only for moves that have to copy the data.
  std::function<void(std::uint64_t done, std::uint64_t size)> progress;
  std::function<bool()> stopRequested;
  // Shown for each failure unless noErrorUi; the failures are returned either way.
  std::function<void(const QString& message)> showError;
};

struct FileOperationResult {
  bool done = false;  // the entry was moved or deleted
  QString finalPath;  // where a moved entry ended up (differs from the target after a rename on collision)
  std::vector<FileFailure> failures;
};

class FileOperations {
 public:
  virtual ~FileOperations() = default;
  // Moves one file, link or folder to the full target path: rename(2) within a volume; across volumes a
  // complete copy first, and the source is removed only after its copy succeeded.
  virtual FileOperationResult move(const QString& source, const QString& target, FileOperationFlags flags,
                                   const FileOperationHooks& hooks) = 0;
  // Deletes one file, link or folder for good. Links are removed, never followed, so nothing outside the
  // path is reached.
  virtual FileOperationResult remove(const QString& path, FileOperationFlags flags,
                                     const FileOperationHooks& hooks) = 0;
};

inline FileOperations& fileOperations() { return Service<FileOperations>::get(); }

// ---- file-system steps shared by the real backend and the copy engine ----

// Taken: a copy that never replaces found the name taken and wrote nothing there.
enum class CopyStatus { Done, Stopped, Failed, Taken };

struct CopyHooks {
  // Called at most 1,000,000 bytes and, as far as the disk allows, at most 100 ms apart while data moves.
  std::function<void(std::uint64_t done, std::uint64_t size)> progress;
  std::function<bool()> stopRequested;
};

// What a copy takes along besides the data and the permission bits: a move keeps the owner (where the system
// allows it) and the access and modification times, as a move within a volume does; a plain copy keeps the data
// only unless asked to keep the rest as well.
enum class CopyKeeps { DataOnly, TimesAndOwner };

// Owner and times of an entry.
struct EntryStamp {
  unsigned uid = 0, gid = 0;
  std::int64_t accessSec = 0, accessNsec = 0, modifySec = 0, modifyNsec = 0;
};

// Size and kind of an entry without following a link; false when nothing is there.
struct EntryInfo {
  bool exists = false;
  bool isFolder = false;
  bool isLink = false;
  bool isRegular = false;
  std::uint64_t size = 0;
  unsigned mode = 0;
  EntryStamp stamp;
};
EntryInfo entryInfo(const QString& path);
// The same for the entry name inside the open folder folderFd: one fstatat, no path walk.
EntryInfo entryInfoAt(int folderFd, const QByteArray& name);

// An open source file ready to be copied; closes itself.
class SourceFile {
 public:
  // Opens a regular file for reading without following a link; check ok() and error().
  explicit SourceFile(const QString& path);
  // Opens name inside the open folder folderFd the same way, taking size, bits and times from info, the entry's
  // stat just made (entryInfoAt), instead of asking again. Only a regular entry is opened; should another kind
  // have been put in its place meanwhile, the non-blocking open and the size known from info still bound the copy.
  SourceFile(int folderFd, const QByteArray& name, const EntryInfo& info);
  ~SourceFile();
  SourceFile(const SourceFile&) = delete;
  SourceFile& operator=(const SourceFile&) = delete;
  bool ok() const { return fd_ >= 0; }
  QString error() const { return error_; }
  int fd() const { return fd_; }
  std::uint64_t size() const { return size_; }
  unsigned mode() const { return mode_; }
  const EntryStamp& stamp() const { return stamp_; }

 private:
  int fd_ = -1;
  std::uint64_t size_ = 0;
  unsigned mode_ = 0;
  EntryStamp stamp_;
  QString error_;
};

// Copies an open file to target. The data goes into an unnamed file in the target's folder, so a crash leaves
// nothing behind; it gets a name only when complete: the target's own name for a new target, or, to replace an
// existing one (after the new data is flushed to disk), a temporary name renamed over the target at once.
// Where the file system has no unnamed files, a temporary name holds the data from the start. Every write and
// the final close are checked. Stop or any error removes what was written and leaves the target as it was.
// The copy keeps the source's permission bits and, by keeps, its owner and times; otherwise it gets the
// current time. targetExists says whether something is at target now (the caller has just looked); when it
// turns out wrong the copy fails safely rather than replacing anything unasked.
// The first copy into a folder also removes the temporary files a crashed copy left there.
CopyStatus copyFileAtomically(const SourceFile& source, const QString& target, bool targetExists,
                              const CopyHooks& hooks, QString* error, CopyKeeps keeps = CopyKeeps::DataOnly);
// Copies an open file to the new entry name inside the open folder folderFd, never replacing anything: the data
// goes into an unnamed file that takes the name only when whole (where the file system has no unnamed files, a
// temporary name renamed without replacing), so Stop, an error or a crash leave no partial file under the name.
// When an entry of that name turned up meanwhile, nothing is written there and the result is Taken: the caller
// decides about it. Bits, owner and times as copyFileAtomically. It leaves stale temporaries alone: it is meant
// for folders the copy has just made.
CopyStatus copyNewFileAt(const SourceFile& source, int folderFd, const QByteArray& name, const CopyHooks& hooks,
                         QString* error, CopyKeeps keeps = CopyKeeps::DataOnly);
// The same for a symbolic link: a new link with the same text, never following it.
CopyStatus copyLinkAtomically(const QString& source, const QString& target, QString* error,
                              CopyKeeps keeps = CopyKeeps::DataOnly);
// Copies a file, a link or a whole folder (every entry, hidden ones too) to target, which must not exist for a
// folder. Failures are appended; returns Done only when everything was copied.
CopyStatus copyTree(const QString& source, const QString& target, const CopyHooks& hooks,
                    std::vector<FileFailure>& failures, CopyKeeps keeps = CopyKeeps::DataOnly);
// Gives the entry at path (never following a link) the owner, as far as allowed, and the times of stamp.
// Folders take it after their content is complete, since every new entry changes a folder's time.
void applyStamp(const QString& path, const EntryStamp& stamp);
// The prefix of the temporary names our copies use; followed by eight letters or digits.
inline constexpr char kTempPrefix[] = ".tulm-copy-";
// Removes a file, a link or a folder with everything in it, never following links; failures are appended.
bool removeTree(const QString& path, std::vector<FileFailure>& failures);
// The first free "n_name" beside target (n = 1, 2, ...): report.txt becomes 1_report.txt, then 2_report.txt.
QString autoRenamedPath(const QString& target);
// Whether candidate is folder itself or lies inside it (both resolved through existing links).
bool isInsideFolder(const QString& candidate, const QString& folder);
// The path with every existing link resolved, the last name too; the part that does not exist yet is kept as
// written. Empty when not even the first folder exists.
QString resolvedPath(const QString& path);
// The same, but a link at the end stays itself: the entry an operation on path would reach.
QString resolvedEntryPath(const QString& path);
// Whether an entry (following links) is a folder; makes a folder and the missing ones above it.
bool isFolderPath(const QString& path);
bool makeFolders(const QString& path);
// The process's file-creation mask (umask), read once.
unsigned creationMask();
// The text of a system error number.
QString errorText(int error);

}  // namespace tulm::platform
