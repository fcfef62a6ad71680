// The play list of the media player: its entries, the current one, and the search for the next playable one.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace tulm::media {

// The upper-cased extension with its dot (".MP3"), "" when the name has none.
QString upperExtension(const QString& path);

class PlayList {
 public:
  using Exists = std::function<bool(const QString& path)>;
  // "No filter" for next(): every extension passes.
  static inline const QString kAnyExtension = QStringLiteral("0");

  void clear();
  void append(const QString& path);
  int size() const { return int(paths_.size()); }
  bool empty() const { return paths_.empty(); }
  const QString& path(int i) const { return paths_.at(i); }
  QString caption(int i) const;  // the file name
  const std::vector<QString>& paths() const { return paths_; }
  bool contains(const QString& path) const;
  int current() const { return current_; }
  void setCurrent(int i) { current_ = i; }
  QString currentPath() const { return current_ >= 0 && current_ < size() ? paths_[current_] : QString(); }
  void removeAt(int i);

  // The next (or previous) entry whose extension matches filter (an upper-cased ".EXT", or kAnyExtension),
  // wrapping at both ends; it becomes the current entry. Entries whose file has vanished are dropped on the
  // way while two or more remain; when the last one has vanished, clearsViewer is set and nothing is found.
  struct Found {
    std::optional<QString> path;
    bool clearsViewer = false;
  };
  Found next(const QString& filter, bool forward, const Exists& exists);
  // Random mode: skips (r mod size) entries first, so a step moves 1 + r mod size entries.
  Found nextRandom(const QString& filter, bool forward, unsigned r, const Exists& exists);

 private:
  int wrap(int i) const;
  std::vector<QString> paths_;
  int current_ = 0;
};

// Which items of the active panel join the play list: with F4 (forceMusic) those of the opened file's extension,
// without any force those of the music list; with F2/F3 none.
struct MusicFilter {
  QString extension;  // the opened file's, upper-cased with its dot
  bool forceMusic = false, forceText = false, forceImage = false;
  std::function<bool(const QString& upperDotExtension)> inMusicList;
  bool passes(const QString& path) const;
};

// Rebuilds list from the panel's items in listing order; the entry equal to currentFile (ignoring case)
// becomes the current one, else the first.
void rebuild(PlayList& list, const QStringList& panelPaths, const QString& currentFile, const MusicFilter& filter);

}  // namespace tulm::media
