#include "panels/panel_sort.h"

#include <algorithm>
#include <cstring>

#include "core/file_names.h"
#include "panels/parallel_chunks.h"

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

PanelItem PanelItem::fromBytes(const char* name, std::size_t length, bool folder) {
  for (std::size_t i = 0; i < length; ++i)
    if (name[i] & 0x80) return make(pathFromBytes(QByteArray(name, qsizetype(length))), folder);
  // ASCII is its own UTF-8 and its own upper-case key after a-z.
  PanelItem it;
  it.name = QString::fromLatin1(name, qsizetype(length));
  it.key = QByteArray(name, qsizetype(length));
  for (char& c : it.key)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  it.extAt = int(it.key.lastIndexOf('.'));
  it.folder = folder;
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

namespace {

// The first eight bytes of a byte string as a number that orders as the bytes do (a shorter string gets zeros,
// which no name byte is).
std::uint64_t head8(const char* bytes, qsizetype n) {
  std::uint64_t h = 0;
  for (qsizetype i = 0; i < 8; ++i) h = h << 8 | (i < n ? std::uint8_t(bytes[i]) : 0u);
  return h;
}

// What an item is sorted by first: its group (folders first) and two numbers that order as the mode does
// wherever they differ, the second where the first ones are equal. Most comparisons end there, on the sort
// key's own memory, and only equal numbers look at the items.
struct SortHead {
  std::uint64_t value, second;
  std::uint32_t group;  // 0 folders, 1 files
  bool exact;           // the second may decide: false for an extension longer than the first number holds
  std::uint32_t index;  // of the item
};

SortHead headOf(const PanelItem& it, int mode, std::uint32_t index) {
  const char* key = it.key.constData();
  const qsizetype n = it.key.size();
  const std::uint64_t name = head8(key, n),
                      more = head8(key + std::min<qsizetype>(n, 8), n - std::min<qsizetype>(n, 8));
  SortHead h{name, more, it.folder ? 0u : 1u, true, index};
  if (it.folder) return h;
  switch (mode) {
    case kNameDescending:
      h.value = ~name;
      h.second = ~more;
      break;
    case kExtAscending:
    case kExtDescending: {
      const qsizetype at = it.extAt < 0 ? n : it.extAt;
      const bool up = mode == kExtAscending;
      h.value = up ? head8(key + at, n - at) : ~head8(key + at, n - at);
      h.second = up ? name : ~name;
      h.exact = n - at <= 8;
      break;
    }
    case kSizeAscending:
    case kSizeDescending: {
      const std::uint64_t size = std::uint64_t(std::max<std::int64_t>(it.size, 0));
      h.value = mode == kSizeAscending ? size : ~size;
      h.second = mode == kSizeAscending ? name : ~name;
      break;
    }
    default:
      break;
  }
  return h;
}

}  // namespace

void sortPanelItems(std::vector<PanelItem>& items, int mode, std::vector<std::uint32_t>* order) {
  const std::size_t n = items.size();
  // A part for every kPerPart items, up to eight (a power of two), each on a thread of its own.
  constexpr std::size_t kPerPart = 16384, kMostParts = 8;
  std::size_t parts = 1;
  while (parts < kMostParts && n >= 2 * parts * kPerPart) parts *= 2;
  std::vector<SortHead> heads(n);
  inChunks(n, kPerPart, parts, [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) heads[i] = headOf(items[i], mode, std::uint32_t(i));
  });
  const auto less = [&](const SortHead& a, const SortHead& b) {
    if (a.group != b.group) return a.group < b.group;
    if (a.value != b.value) return a.value < b.value;
    if (a.exact && b.exact && a.second != b.second) return a.second < b.second;
    return compare_panel_items(items[a.index], items[b.index], mode) < 0;
  };
  // The parts are sorted side by side, then merged two by two, the merges of a round side by side: the order
  // is total, so the result is the one a single sort gives.
  const auto at = [&](std::size_t part) { return heads.begin() + std::ptrdiff_t(part * n / parts); };
  inChunks(parts, 1, parts, [&](std::size_t from, std::size_t to) {
    for (std::size_t part = from; part < to; ++part) std::sort(at(part), at(part + 1), less);
  });
  for (std::size_t width = 1; width < parts; width *= 2) {
    const std::size_t merges = parts / (2 * width);
    inChunks(merges, 1, merges, [&](std::size_t from, std::size_t to) {
      for (std::size_t m = from; m < to; ++m)
        std::inplace_merge(at(2 * m * width), at((2 * m + 1) * width), at((2 * m + 2) * width), less);
    });
  }
  std::vector<PanelItem> sorted(n);
  inChunks(n, kPerPart, parts, [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) sorted[i] = std::move(items[heads[i].index]);
  });
  items.swap(sorted);
  if (order) {
    order->resize(n);
    for (std::size_t i = 0; i < n; ++i) (*order)[i] = heads[i].index;
  }
}

int sortModeAfterNameClick(int mode) { return mode == kNameAscending ? kNameDescending : kNameAscending; }
int sortModeAfterExtClick(int mode) { return mode == kExtAscending ? kExtDescending : kExtAscending; }
int sortModeAfterSizeClick(int mode) { return mode == kSizeAscending ? kSizeDescending : kSizeAscending; }
int sortModeAfterArrowClick(int mode) {
  if (mode < kNameAscending || mode > kSizeDescending) return kNameDescending;  // unknown acts as 0
  return mode ^ 1;
}

}  // namespace tulm
