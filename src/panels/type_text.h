// The Type column of a panel entry: the desktop's description of its MIME type, found by the name, or by the
// first bytes when the name tells nothing; a link is said to be one, a link to nothing says so.
#pragma once

#include <sys/types.h>

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace tulm {

class Gate;
struct PanelItem;

// PanelItem::link
enum LinkKind : std::uint8_t { kNotLink = 0, kLink = 1, kBrokenLink = 2 };

// Descriptions are kept once, in a table all panels share; an entry holds only the number of its own
// (PanelItem::type). 0: the entry's name decides, looked up when the entry is shown.
using TypeId = std::uint16_t;
inline constexpr TypeId kTypeByName = 0;

// The type of a pipe, socket or device from its mode (st_mode); kTypeByName for anything else.
TypeId typeOfMode(mode_t mode);
// Whether the name alone gives a type (a known extension or file-name pattern); asked once per extension.
bool nameTellsType(const PanelItem& it);
// The type of the regular file name in the open folder dirFd from its first bytes ("empty document" when it
// has none); kTypeByName when it cannot be read, is no regular file, or the bytes say nothing either. Reads,
// so it runs on a worker.
TypeId typeOfContent(int dirFd, const char* name);

// The text of the Type column: "Folder", the description, "Link to " + either, or "Broken link". Never waits
// for the desktop's type database: until it is loaded, a type only the database knows is "".
QString typeText(const PanelItem& it);

// The database loads once, on a worker of the listing pool; the window's thread never loads it.
// loadTypeDatabase starts the loading (a panel does as it is made); loaded(), posted through gate, runs when it
// is loaded (at once when it already is).
void loadTypeDatabase();
void whenTypeDatabaseLoaded(const std::shared_ptr<Gate>& gate, std::function<void()> loaded);
bool typeDatabaseLoaded();
// Forgets that the database was loaded, so the next call loads it again with hook run first on the loading
// thread (a test holds it there to stand for a slow disk). Empty hook: none.
void reloadTypeDatabaseForTests(std::function<void()> hook);

}  // namespace tulm
