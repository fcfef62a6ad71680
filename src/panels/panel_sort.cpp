#include "panels/panel_sort.h"

#include <algorithm>
#include <cstring>

#include "core/file_names.h"

namespace tulm {

static QByteArray upperKey(const QString& name) {
  QByteArray bytes = name.toUtf8();
  bool ascii = true;
  for (char& c : bytes) {
    if (c & 0x80) {
      ascii = false;
      break;
    }
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  }
  return ascii ? bytes : name.toUpper().toUtf8();
}

PanelItem PanelItem::make(const QString& name, bool folder, std::int64_t size, std::int64_t mtime) {
  PanelItem it;
  it.name = name;
  it.key = upperKey(name);
  it.extAt = int(it.key.lastIndexOf('.'));
  it.folder = folder;
  it.size = size;
  it.mtime = mtime;
  return it;
}

static int bytes(const char* a, qsizetype na, const char* b, qsizetype nb) {
  const int c = std::memcmp(a, b, size_t(std::min(na, nb)));
  if (c) return c < 0 ? -1 : 1;
  return na < nb ? -1 : na > nb ? 1 : 0;
}

static int byPath(const PanelItem& a, const PanelItem& b) {
  if (int c = bytes(a.key.constData(), a.key.size(), b.key.constData(), b.key.size())) return c;
  // The names' own bytes: two names that differ only in bytes that are not UTF-8 still differ here.
  const QByteArray ra = pathBytes(a.name), rb = pathBytes(b.name);
  return bytes(ra.constData(), ra.size(), rb.constData(), rb.size());
}

static int byExt(const PanelItem& a, const PanelItem& b) {
  const qsizetype na = a.extAt < 0 ? 0 : a.key.size() - a.extAt;
  const qsizetype nb = b.extAt < 0 ? 0 : b.key.size() - b.extAt;
  return bytes(a.key.constData() + (a.extAt < 0 ? 0 : a.extAt), na, b.key.constData() + (b.extAt < 0 ? 0 : b.extAt),
               nb);
}

int compare_panel_items(const PanelItem& a, const PanelItem& b, int mode) {
  if (a.folder != b.folder) return a.folder ? -1 : 1;
  if (a.folder) return byPath(a, b);
  switch (mode) {
    case kNameDescending:
      return -byPath(a, b);
    case kExtAscending:
      if (int c = byExt(a, b)) return c;
      return byPath(a, b);
    case kExtDescending:
      if (int c = byExt(a, b)) return -c;
      return -byPath(a, b);
    case kSizeAscending:
      if (a.size != b.size) return a.size < b.size ? -1 : 1;
      return byPath(a, b);
    case kSizeDescending:
      if (a.size != b.size) return a.size > b.size ? -1 : 1;
      return -byPath(a, b);
    default:
      return byPath(a, b);
  }
}

void sortPanelItems(std::vector<PanelItem>& items, int mode) {
  std::sort(items.begin(), items.end(),
            [mode](const PanelItem& a, const PanelItem& b) { return compare_panel_items(a, b, mode) < 0; });
}

int sortModeAfterNameClick(int mode) { return mode == kNameAscending ? kNameDescending : kNameAscending; }
int sortModeAfterExtClick(int mode) { return mode == kExtAscending ? kExtDescending : kExtAscending; }
int sortModeAfterSizeClick(int mode) { return mode == kSizeAscending ? kSizeDescending : kSizeAscending; }
int sortModeAfterArrowClick(int mode) {
  if (mode < kNameAscending || mode > kSizeDescending) return kNameDescending;  // unknown acts as 0
  return mode ^ 1;
}

}  // namespace tulm
