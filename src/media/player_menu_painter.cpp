// How the player menu's items look.
#include "media/player_menu_painter.h"

#include <QMenu>

#include "ui/color.h"

namespace tulm::media {

PlayerMenuPainter::PlayerMenuPainter(std::function<int()> menuFontSize, ui::ViewerMenuColors colors, QMenu* top)
    : ViewerMenuPainter(std::move(menuFontSize), std::move(colors)), top_(top) {}

ui::MenuItemLook PlayerMenuPainter::look(const ui::MenuItem& item) const {
  if (!item.menu || item.menu == top_) return ViewerMenuPainter::look(item);
  auto colour = [](const ui::ColorSource& source) { return source ? ui::toQColor(source()) : QColor(Qt::black); };
  const QColor c = colour(colors_.caption), v = colour(colors_.view), h = colour(colors_.hover);
  const bool viewingMain = colors_.viewingMain && colors_.viewingMain();
  ui::MenuItemLook lk;
  lk.bold = item.bold;
  lk.fontFamily = QStringLiteral("Arial");
  lk.captionAt = QPoint(6, fontSize() - 5);
  if (item.selected && !item.separator) {
    lk.brush = viewingMain ? h : c;
    lk.pen = v;
    lk.text = viewingMain ? c : v;
  } else {
    lk.brush = v;
    lk.pen = viewingMain ? h : c;
    lk.text = c;
  }
  return lk;
}

}  // namespace tulm::media
