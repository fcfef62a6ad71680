#include "viewers/extension_lists.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "core/atomic_file.h"
#include "core/image_format_code.h"
#include "core/program_folder.h"
#include "core/settings_file_read.h"

namespace tulm {
namespace {

// A list of extensions is a few kilobytes; a file far larger than any list was not written by the program.
constexpr qint64 kListFileLimit = 2 * 1024 * 1024;

// The lists sort as a sorted list box does: without regard to case.
bool sortsBefore(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; }

QStringList linesOf(const QString& text) {
  QStringList out;
  for (QString line : text.split('\n')) {
    if (line.endsWith('\r')) line.chop(1);
    if (!line.isEmpty()) out << line;
  }
  return out;
}

}  // namespace

QString ExtensionLists::relativePath(ListKind kind) {
  switch (kind) {
    case ListKind::Text:
      return "data/ttype.dat";
    case ListKind::Image:
      return "data/itype.dat";
    case ListKind::Music:
      return "data/mtype.dat";
  }
  return {};
}

void ExtensionLists::load() {
  for (ListKind kind : {ListKind::Text, ListKind::Image, ListKind::Music}) {
    mutableList(kind).clear();
    const std::optional<QByteArray> bytes =
        readSettingsFile(programPath(relativePath(kind)), kListFileLimit, LongFile::Refuse);
    if (bytes) setText(kind, QString::fromUtf8(*bytes));
  }
}

bool ExtensionLists::save() const {
  bool ok = true;
  for (ListKind kind : {ListKind::Text, ListKind::Image, ListKind::Music}) {
    QByteArray bytes;
    for (const QString& entry : list(kind)) bytes += entry.toUtf8() + "\r\n";
    ok = writeFileAtomically(programPath(relativePath(kind)), bytes) && ok;
  }
  return ok;
}

bool ExtensionLists::contains(ListKind kind, const QString& dotExtension) const {
  if (!dotExtension.startsWith('.')) return false;
  const QStringView bare = QStringView(dotExtension).mid(1);
  return std::any_of(list(kind).begin(), list(kind).end(), [&](const QString& e) { return e == bare; });
}

void ExtensionLists::insertSorted(ListKind kind, const QString& entry) {
  QStringList& l = mutableList(kind);
  auto at = std::upper_bound(l.begin(), l.end(), entry, sortsBefore);
  l.insert(at - l.begin(), entry);
}

void ExtensionLists::addExtension(ListKind target, const QString& entry) {
  if (entry.isEmpty() || entry == " ") return;
  if (!list(target).contains(entry)) insertSorted(target, entry);
  static const ListKind others[3][2] = {
      {ListKind::Image, ListKind::Music}, {ListKind::Music, ListKind::Text}, {ListKind::Image, ListKind::Text}};
  for (ListKind other : others[index(target)]) {
    QStringList& l = mutableList(other);
    const int at = l.indexOf(entry);
    if (at >= 0) l.removeAt(at);
  }
}

void ExtensionLists::removeAt(ListKind kind, QList<int> indexes) {
  std::sort(indexes.begin(), indexes.end(), std::greater<int>());
  indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
  QStringList& l = mutableList(kind);
  for (int i : indexes)
    if (i >= 0 && i < l.size()) l.removeAt(i);
}

QString ExtensionLists::text(ListKind kind) const {
  QString out;
  for (const QString& entry : list(kind)) out += entry + "\r\n";
  return out;
}

void ExtensionLists::setText(ListKind kind, const QString& text) {
  QStringList entries = linesOf(text);
  std::stable_sort(entries.begin(), entries.end(), sortsBefore);
  mutableList(kind) = entries;
}

QString ExtensionLists::upperExtension(const QString& path) {
  const QString name = path.mid(path.lastIndexOf('/') + 1);
  const int dot = name.lastIndexOf('.');
  return dot < 0 ? QString() : name.mid(dot).toUpper();
}

ListedKind ExtensionLists::kindFor(const QString& dotExtension) const {
  if (contains(ListKind::Image, dotExtension) && ImageFormatCode(dotExtension) != -1) return ListedKind::Image;
  if (contains(ListKind::Text, dotExtension)) return ListedKind::Text;
  if (contains(ListKind::Music, dotExtension)) return ListedKind::Music;
  return ListedKind::None;
}

FileTypeEntry ExtensionLists::fileTypeFor(ListKind kind, const QString& entry) {
  if (kind == ListKind::Text) return {"Text File", "Tulm_corvand_1", 1};
  if (kind == ListKind::Image) return {"Image File", "Tulm_corvand_2", 2};
  static const QStringList sounds{"MP3",  "WAV",  "OGG", "RMI", "AU",  "AIF", "AIFF",
                                  "AIFC", "MIDI", "MID", "WVX", "WAX", "WMA", "SND"};
  static const QStringList videos{"AVI", "MPG", "MPEG", "MPE", "M1V", "MP2", "MPV2", "MP2V", "MPA", "IVF", "MOV", "QT"};
  const QString upper = entry.toUpper();
  if (sounds.contains(upper)) return {"Musik File", "Tulm_corvand_4", 4};
  if (videos.contains(upper)) return {"Musik File", "Tulm_corvand_5", 5};
  return {"Musik File", "Tulm_corvand_3", 3};
}

FileTypeEntry ExtensionLists::skinFileType() { return {"T-Veruduved Skin File", "Tulm_corvand_6", 6}; }

}  // namespace tulm
