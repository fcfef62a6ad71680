// The player menu `pm_musik_bar`'s painter: its first level as the other viewer menus, the items below it and
// its play-list entries framed in the viewer's colours with the caption in Arial.
#pragma once

#include <QPointer>

#include "ui/menu_painters.h"

namespace tulm::media {

class PlayerMenuPainter : public ui::ViewerMenuPainter {
  Q_OBJECT
 public:
  // top: the menu's first level, drawn by the viewer painter's rules.
  PlayerMenuPainter(std::function<int()> menuFontSize, ui::ViewerMenuColors colors, QMenu* top);
  ui::MenuItemLook look(const ui::MenuItem& item) const override;

 private:
  QPointer<QMenu> top_;
};

}  // namespace tulm::media
