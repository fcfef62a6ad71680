// The play list and its search for the next playable entry.
#include "media/play_list.h"

#include <QFileInfo>

namespace tulm::media {

QString upperExtension(const QString& path) {
  const QString name = QFileInfo(path).fileName();
  const int dot = name.lastIndexOf('.');
  return dot < 0 ? QString() : name.mid(dot).toUpper();
}

void PlayList::clear() {
  paths_.clear();
  current_ = 0;
}

void PlayList::append(const QString& path) { paths_.push_back(path); }

QString PlayList::caption(int i) const { return QFileInfo(paths_.at(i)).fileName(); }

bool PlayList::contains(const QString& path) const {
  for (const QString& p : paths_)
    if (p == path) return true;
  return false;
}

void PlayList::removeAt(int i) {
  paths_.erase(paths_.begin() + i);
  // Positions stay equal to indexes, the current entry moves with the entries after it.
  if (current_ > i) --current_;
  if (current_ >= size()) current_ = std::max(0, size() - 1);
}

int PlayList::wrap(int i) const {
  const int n = size();
  return ((i % n) + n) % n;
}

PlayList::Found PlayList::next(const QString& filter, bool forward, const Exists& exists) {
  Found found;
  if (paths_.empty()) return found;
  const int step = forward ? 1 : -1;
  int i = wrap(current_ + step);
  for (;;) {
    if (filter != kAnyExtension) {
      int tried = 0;
      while (upperExtension(paths_[i]) != filter.toUpper()) {
        if (++tried >= size()) return found;  // no entry of that extension at all
        i = wrap(i + step);
      }
    }
    current_ = i;
    if (exists(paths_[i])) {
      found.path = paths_[i];
      return found;
    }
    if (size() < 2) {
      found.clearsViewer = true;
      return found;
    }
    removeAt(i);
    // Go on from the removed entry's place: forward that is the entry that moved into it.
    i = forward ? wrap(i) : wrap(i - 1);
  }
}

PlayList::Found PlayList::nextRandom(const QString& filter, bool forward, unsigned r, const Exists& exists) {
  if (paths_.empty()) return {};
  const int skip = int(r % unsigned(size()));
  current_ = wrap(current_ + (forward ? skip : -skip));
  return next(filter, forward, exists);
}

bool MusicFilter::passes(const QString& path) const {
  const QString e = upperExtension(path);
  if (forceMusic && e == extension) return true;
  return !forceText && !forceImage && inMusicList && !e.isEmpty() && inMusicList(e);
}

void rebuild(PlayList& list, const QStringList& panelPaths, const QString& currentFile, const MusicFilter& filter) {
  list.clear();
  const QString wanted = currentFile.toUpper();
  for (const QString& path : panelPaths) {
    if (!filter.passes(path)) continue;
    if (path.toUpper() == wanted) list.setCurrent(list.size());
    list.append(path);
  }
}

}  // namespace tulm::media
