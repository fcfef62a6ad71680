// The order of a panel's items: folders first, then the six sort modes over name, extension and size.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace tulm {

// Sort modes of a panel (the tag of its sort bar).
enum SortMode {
  kNameAscending = 0,
  kNameDescending = 1,
  kExtAscending = 2,
  kExtDescending = 3,
  kSizeAscending = 4,
  kSizeDescending = 5,
};

// One entry of a folder as the panel lists and sorts it.
struct PanelItem {
  QString name;            // the caption: the entry's name
  QByteArray key;          // the name upper-cased, UTF-8; compared byte by byte
  int extAt = -1;          // index of the extension's dot in key, -1 for none
  bool folder = false;     // a folder, or a link to one
  std::uint8_t link = 0;   // a link, or one to nothing (LinkKind, type_text.h)
  std::uint16_t type = 0;  // the type the entry's mode or content gave (TypeId, type_text.h); 0: by its name
  std::int64_t size = 0;   // bytes, from the entry's metadata
  std::int64_t mtime = 0;  // modification time, seconds since the epoch

  static PanelItem make(const QString& name, bool folder, std::int64_t size = 0, std::int64_t mtime = 0);
  // The same from the name's bytes as the folder gives them; a name of plain ASCII costs no conversion.
  static PanelItem fromBytes(const char* name, std::size_t length, bool folder);
};

// Negative when a comes first. Folders come before files and are always ordered by name ascending; files
// follow the mode (anything unknown acts as name ascending). Names are compared upper-cased, byte by byte;
// names equal in upper case fall back to their own bytes so the order never depends on the listing.
int compare_panel_items(const PanelItem& a, const PanelItem& b, int mode);

// Whether the mode orders by the sizes (which must then be read before anything is sorted).
inline bool sortsBySize(int mode) { return mode == kSizeAscending || mode == kSizeDescending; }

// A large list is sorted in parts on a few threads and the parts merged. With order, order[i] tells where the
// item now at i was before.
void sortPanelItems(std::vector<PanelItem>& items, int mode, std::vector<std::uint32_t>* order = nullptr);

// Mode after a click on "Name", "Ext", "Size" or the arrow field.
int sortModeAfterNameClick(int mode);
int sortModeAfterExtClick(int mode);
int sortModeAfterSizeClick(int mode);
int sortModeAfterArrowClick(int mode);

}  // namespace tulm
