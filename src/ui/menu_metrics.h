// Item sizes of the owner-drawn menus, scaled by the menu font size; pure arithmetic, no widgets.
#pragma once

#include <QSize>

namespace tulm::ui {

// What an item is, for its size. Kept on a QAction (or, as the default for its items, on a QMenu) as the
// dynamic property "menuItemKind" (an int of this enum); see setMenuItemKind in menu_painters.h.
enum class MenuItemKind : int {
  MainMenu = 0,      // main menu items in general
  MainMenuNarrow,    // "COM - serial", "IPX", "Log Off User", "Restart Windows", "Exit Windows"
  Tray,              // tray menu items, "Add current dir", "Configure..."
  ListEntry,         // program entries, play-list entries: width follows the caption length
  EditContext,       // the shared edit context menu
  ViewerFirstLevel,  // image and text menu first level, text sub-menus, player menu first level
  ImageSubMenu,      // entries of the image menu's sub-menus
  PreviewLarge,      // preview menu "Minimize", "Maximize", "Percent", "Fullscreen"
  PreviewPercent,    // preview menu "25 %", "50 %", "75 %"
  PlayerChoice,      // choices inside the player menu's position, length and volume sub-menus
  Separator,         // any separator
};

// The size of one item for the menu font size s. captionLength is the number of characters of the item's
// caption for ListEntry, and of the caption of the "Fullscreen" item for PreviewLarge; other kinds ignore it.
// Every value is truncated toward zero.
QSize menuItemSize(MenuItemKind kind, int s, int captionLength = 0);

}  // namespace tulm::ui
