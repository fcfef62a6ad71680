#include "panels/copy_engine.h"

#include <dirent.h>
#include <sys/stat.h>

#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/file_names.h"
#include "core/folder_reader.h"

namespace tulm {

using platform::CopyStatus;
using platform::EntryInfo;
using platform::entryInfo;

CopyEngine::CopyEngine(int& conflictMode, Hooks hooks, platform::CopyKeeps keeps)
    : conflictMode_(conflictMode), hooks_(std::move(hooks)), keeps_(keeps) {}

void CopyEngine::copy(const QString& source, const QString& target) {
  if (hooks_.copyStarted) hooks_.copyStarted();
  const EntryInfo s = entryInfo(source);
  if (!s.exists)
    failures_.push_back({source, platform::errorText(ENOENT)});
  else if (s.isFolder) {
    ++depth_;
    copyFolder(source, target, s);
    --depth_;
  } else
    copyFile(source, target, s.isLink);
  if (hooks_.entryFinished) hooks_.entryFinished();
}

void CopyEngine::copyFolder(const QString& source, const QString& target, const EntryInfo& info) {
  // Only the outermost folder can be asked into itself: below it, targets lie inside the outermost target.
  if (depth_ == 1 && platform::isInsideFolder(target, source)) {
    failures_.push_back({source, "A folder cannot be copied into itself."});
    return;
  }
  // A folder whose name is taken in the target is not merged into it; the user hears of it at the end.
  // Made with its final bits when they leave us free to fill it; otherwise writable first, its bits at the end.
  const mode_t bits = info.mode & 07777;
  const mode_t mask = platform::creationMask();
  const bool direct = (bits & 0700) == 0700 && (bits & ~mask) == bits;
  if (::mkdir(pathBytes(target).constData(), direct ? bits : 0700) != 0) {
    const int err = errno;
    failures_.push_back({source, err == EEXIST ? QString("The target folder already holds an entry of this name.")
                                               : platform::errorText(err)});
    return;
  }
  // Every entry is copied, hidden ones (a leading dot) too: a folder copy that left out .git or .config
  // would look complete and not be.
  QStringList names;
  FolderReader dir(pathBytes(source));
  if (dir.isOpen()) {
    for (const QByteArray& name : dir.names()) names << pathFromBytes(name);
  } else {
    failures_.push_back({source, platform::errorText(dir.error())});
  }
  std::sort(names.begin(), names.end());
  for (const QString& name : names) {
    if (stopped()) break;
    copy(source + "/" + name, target + "/" + name);
  }
  // The folder's own time is set once nothing more goes into it.
  if (keeps_ == platform::CopyKeeps::TimesAndOwner) platform::applyStamp(target, info.stamp);
  // The folder was made writable for us while filling it; now it takes the source's bits.
  if (!direct) ::chmod(pathBytes(target).constData(), bits);
}

bool CopyEngine::resolveConflict(const QString& source, QString& target, bool* exists) {
  *exists = entryInfo(target).exists;
  if (!*exists) return true;
  switch (conflictMode_) {
    case ConflictOverwriteAll:
      return true;
    case ConflictSkipAll:
      return false;
    case ConflictAutoRename:
      target = platform::autoRenamedPath(target);
      *exists = false;
      return true;
    default:
      break;
  }
  QString typed;
  const int answer = hooks_.askConflict ? hooks_.askConflict(target, source != target, &typed) : AnswerSkip;
  switch (answer) {
    case AnswerOverwrite:
      return true;
    case AnswerOverwriteAll:
      conflictMode_ = ConflictOverwriteAll;
      return true;
    case AnswerSkipAll:
      conflictMode_ = ConflictSkipAll;
      return false;
    case AnswerRename:
      if (typed.isEmpty()) return false;
      target = typed;
      *exists = entryInfo(target).exists;
      return true;
    case AnswerAutoRename:
      conflictMode_ = ConflictAutoRename;
      target = platform::autoRenamedPath(target);
      *exists = false;
      return true;
    default:
      return false;
  }
}

void CopyEngine::copyFile(const QString& source, const QString& target, bool isLink) {
  QString error;
  if (isLink) {
    QString to = target;
    bool exists = false;
    if (!resolveConflict(source, to, &exists)) return;
    if (platform::copyLinkAtomically(source, to, &error, keeps_) != CopyStatus::Done)
      failures_.push_back({source, error});
    return;
  }
  // The source is opened before any question, so an unreadable file is never asked about.
  const platform::SourceFile in(source);
  if (!in.ok()) {
    failures_.push_back({source, in.error()});
    return;
  }
  QString to = target;
  bool exists = false;
  if (!resolveConflict(source, to, &exists)) return;
  if (hooks_.fileStarted) hooks_.fileStarted(in.size());
  platform::CopyHooks copyHooks{hooks_.fileProgress, hooks_.stopRequested};
  const CopyStatus status = platform::copyFileAtomically(in, to, exists, copyHooks, &error, keeps_);
  if (status == CopyStatus::Failed) failures_.push_back({source, error});
  if (hooks_.fileFinished) hooks_.fileFinished();
}

}  // namespace tulm
