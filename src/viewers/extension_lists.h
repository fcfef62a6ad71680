// The three extension lists (text, image, music) that decide how the viewer opens a file, and their files.
#pragma once

#include <QString>
#include <QStringList>
#include <array>

namespace tulm {

enum class ListKind { Text = 1, Image = 2, Music = 3 };

// What a file opens as when no kind is forced.
enum class ListedKind { None, Text, Image, Music };

// One entry of the desktop file-type table: what a registered extension is called and which icon it gets.
struct FileTypeEntry {
  QString description;
  QString progId;
  int iconNumber = 0;
};

class ExtensionLists {
 public:
  // Entries are extensions without the dot, kept in sorted order.
  const QStringList& list(ListKind kind) const { return lists_[index(kind)]; }

  // Empties the lists and reads data/ttype.dat, data/itype.dat, data/mtype.dat; a missing file leaves its list empty.
  void load();
  // Writes the three files whole (text, image, music); false when any of them could not be written.
  bool save() const;
  static QString relativePath(ListKind kind);

  // True when some entry x has "." + x == dotExtension, compared exactly (so only upper-case entries match).
  bool contains(ListKind kind, const QString& dotExtension) const;

  // The add operation: puts entry into the target list (unless there) and takes it out of the two others.
  // "" and " " are ignored.
  void addExtension(ListKind target, const QString& entry);
  // Inserts entry at its sorted place, beside any equal entries.
  void insertSorted(ListKind kind, const QString& entry);
  // Removes the entries at these indexes.
  void removeAt(ListKind kind, QList<int> indexes);

  // The list as one text, one entry a line (the undo snapshot), and back.
  QString text(ListKind kind) const;
  void setText(ListKind kind, const QString& text);

  // The extension of a path's file name from its last dot, dot included, upper-cased; "" without a dot.
  static QString upperExtension(const QString& path);

  // The decision by the lists alone: image when listed there and the image library has a format for it,
  // else text, else music, else none.
  ListedKind kindFor(const QString& dotExtension) const;

  // Which desktop file type an entry of a list registers as.
  static FileTypeEntry fileTypeFor(ListKind kind, const QString& entry);
  // The file type of skin files, which start-up registers.
  static FileTypeEntry skinFileType();

 private:
  static int index(ListKind kind) { return int(kind) - 1; }
  QStringList& mutableList(ListKind kind) { return lists_[index(kind)]; }
  std::array<QStringList, 3> lists_;
};

}  // namespace tulm
