#include "ui/menu_painters.h"

#include <QAction>
#include <QActionEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QMenu>
#include <QPainter>
#include <QPen>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

#include "ui/color.h"
#include "ui/controls.h"

namespace tulm::ui {

namespace {

const char* const kKindProperty = "menuItemKind";
const char* const kBoldProperty = "menuBold";

QString withoutFirstAmpersand(QString caption) {
  const qsizetype at = caption.indexOf(u'&');
  if (at >= 0) caption.remove(at, 1);
  return caption;
}

// The menu passes the caption with a shortcut appended after a tab.
QString captionOf(const QStyleOptionMenuItem* option) {
  const qsizetype tab = option->text.indexOf(u'\t');
  return tab >= 0 ? option->text.left(tab) : option->text;
}

bool isSeparatorOption(const QStyleOptionMenuItem* option) {
  return option->menuItemType == QStyleOptionMenuItem::Separator;
}

// The action an item option stands for. While drawing, the item's rectangle names it; while sizing, the
// rectangles are not known yet, so the first visible action with the same caption does.
QAction* actionOf(const QMenu* menu, const QStyleOptionMenuItem* option, bool byGeometry) {
  if (!menu) return nullptr;
  const QList<QAction*> actions = menu->actions();
  if (byGeometry) {
    for (QAction* a : actions)
      if (a->isVisible() && menu->actionGeometry(a) == option->rect) return a;
  }
  const bool separator = isSeparatorOption(option);
  const QString caption = captionOf(option);
  for (QAction* a : actions) {
    if (!a->isVisible() || a->isSeparator() != separator) continue;
    const QString text = a->text();
    const qsizetype tab = text.indexOf(u'\t');
    if ((tab >= 0 ? text.left(tab) : text) == caption) return a;
  }
  return nullptr;
}

QColor color(const ColorSource& source) { return source ? toQColor(source()) : QColor(Qt::black); }

}  // namespace

void setMenuItemKind(QObject* actionOrMenu, MenuItemKind kind) { actionOrMenu->setProperty(kKindProperty, int(kind)); }

MenuItemKind menuItemKind(const QAction* action, const QMenu* menu) {
  if (action && action->isSeparator()) return MenuItemKind::Separator;
  for (const QObject* o : {static_cast<const QObject*>(action), static_cast<const QObject*>(menu)}) {
    if (!o) continue;
    const QVariant v = o->property(kKindProperty);
    if (v.isValid()) return MenuItemKind(v.toInt());
  }
  return MenuItemKind::MainMenu;
}

void setMenuItemBold(QAction* action, bool bold) { action->setProperty(kBoldProperty, bold); }
bool menuItemBold(const QAction* action) { return action && action->property(kBoldProperty).toBool(); }

MenuPainter::MenuPainter(std::function<int()> menuFontSize)
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), menuFontSize_(std::move(menuFontSize)) {}

MenuPainter::~MenuPainter() {
  // A widget keeps a plain pointer to its style; hand the menus back before this style goes.
  for (const QPointer<QMenu>& menu : std::as_const(menus_))
    if (menu && menu->style() == this) menu->setStyle(nullptr);
}

int MenuPainter::fontSize() const { return menuFontSize_ ? menuFontSize_() : 8; }

void MenuPainter::attach(QMenu* menu) {
  if (!menu) return;
  if (!menus_.contains(menu)) {
    menus_.append(menu);
    menu->installEventFilter(this);
  }
  if (menu->style() != this) menu->setStyle(this);
  for (QAction* a : menu->actions())
    if (QMenu* sub = a->menu()) attach(sub);
}

void MenuPainter::relayout() {
  for (const QPointer<QMenu>& menu : std::as_const(menus_)) {
    if (!menu) continue;
    QEvent styleChange(QEvent::StyleChange);
    QCoreApplication::sendEvent(menu, &styleChange);
  }
}

void paintMenuWith(QMenu* menu, MenuPainter* painter) { painter->attach(menu); }

bool MenuPainter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionChanged) {
    if (QAction* a = static_cast<QActionEvent*>(event)->action())
      if (QMenu* sub = a->menu()) attach(sub);
  }
  return QProxyStyle::eventFilter(watched, event);
}

QSize MenuPainter::itemSize(MenuItemKind kind, const QString& caption, const QMenu* menu) const {
  int length = 0;
  if (kind == MenuItemKind::ListEntry) {
    length = int(caption.size());
  } else if (kind == MenuItemKind::PreviewLarge) {
    // The width follows the caption of the "Fullscreen" item (tag 4), as a language file names it.
    length = 10;
    if (menu)
      for (const QAction* a : menu->actions())
        if (tag(a) == 4 && !a->isSeparator()) length = int(a->text().size());
  }
  QSize size = menuItemSize(kind, fontSize(), length);
  // The table's sizes were measured for narrower fonts than ours: they are the least width, and an item is
  // widened so that its caption, its key text and its sub-menu arrow never overlap or get cut.
  MenuItem item;
  item.caption = withoutFirstAmpersand(caption);
  const QAction* action = nullptr;
  if (menu)
    for (const QAction* a : menu->actions())
      if (a->text() == caption) action = a;
  item.tag = action ? tag(action) : 0;
  item.subMenu = action && action->menu();
  item.helpContext = action ? helpContext(action) : 0;
  item.menu = menu;
  const MenuItemLook lk = look(item);
  QFont font(lk.fontFamily);
  font.setPointSize(std::max(1, fontSize()));
  font.setBold(lk.bold);
  const QFontMetrics m(font);
  const int arrow = item.subMenu ? 14 : 0;
  const int key = lk.keyText.isEmpty() ? 0 : m.horizontalAdvance(lk.keyText) + 16;
  const int needed = lk.captionAt.x() + m.horizontalAdvance(item.caption) + key + 6 + arrow;
  size.setWidth(std::max(size.width(), needed));
  return size;
}

QSize MenuPainter::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                    const QWidget* widget) const {
  const QMenu* menu = qobject_cast<const QMenu*>(widget);
  const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
  if (type == CT_MenuItem && menu && item) {
    if (isSeparatorOption(item)) return menuItemSize(MenuItemKind::Separator, fontSize());
    const QAction* action = actionOf(menu, item, false);
    return itemSize(menuItemKind(action, menu), action ? action->text() : captionOf(item), menu);
  }
  if (type == CT_Menu && menu) return size;
  return QProxyStyle::sizeFromContents(type, option, size, widget);
}

void MenuPainter::paintItem(QPainter* p, const QRect& r, const MenuItem& item) const {
  const MenuItemLook lk = look(item);
  p->save();
  p->setRenderHint(QPainter::Antialiasing, false);
  p->setPen(QPen(lk.pen, 1, Qt::SolidLine));
  p->setBrush(lk.brush);
  p->drawRect(r.adjusted(0, 0, -1, -1));
  if (!item.separator) {
    QFont font(lk.fontFamily);
    font.setPointSize(std::max(1, fontSize()));
    font.setBold(lk.bold);
    p->setFont(font);
    p->setPen(lk.text);
    const int flags = Qt::TextSingleLine | Qt::TextDontClip | Qt::AlignTop;
    const QRect textArea(r.left() + lk.captionAt.x(), r.top() + lk.captionAt.y(), r.width() - lk.captionAt.x(),
                         r.height() - lk.captionAt.y());
    p->drawText(textArea, flags | Qt::AlignLeft, item.caption);
    if (!lk.keyText.isEmpty()) {
      const QRect keyArea(r.left(), textArea.top(), r.width() - 5, textArea.height());
      p->drawText(keyArea, flags | Qt::AlignRight, lk.keyText);
    }
    if (item.subMenu) {
      // The arrow that tells a sub-menu, in the text colour at the right edge.
      const int h = std::max(3, r.height() / 5);
      const QPoint tip(r.right() - 6, r.center().y());
      const QPolygon arrow({tip, QPoint(tip.x() - h, tip.y() - h), QPoint(tip.x() - h, tip.y() + h)});
      p->setPen(lk.text);
      p->setBrush(lk.text);
      p->drawPolygon(arrow);
    }
  }
  p->restore();
}

void MenuPainter::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
  const QMenu* menu = qobject_cast<const QMenu*>(widget);
  if (menu && element == CE_MenuItem) {
    if (const auto* opt = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
      const QAction* action = actionOf(menu, opt, true);
      MenuItem item;
      item.separator = isSeparatorOption(opt);
      item.caption = withoutFirstAmpersand(captionOf(opt));
      item.tag = action ? tag(action) : 0;
      item.helpContext = action ? helpContext(action) : 0;
      item.enabled = opt->state & State_Enabled;
      item.selected = opt->state & State_Selected;
      item.bold = opt->menuItemType == QStyleOptionMenuItem::DefaultItem || menuItemBold(action);
      item.subMenu = opt->menuItemType == QStyleOptionMenuItem::SubMenu;
      item.menu = menu;
      paintItem(painter, opt->rect, item);
      return;
    }
  }
  if (menu && element == CE_MenuEmptyArea) {
    painter->fillRect(option->rect, panelLook().brush);
    return;
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}

MenuItemLook MenuPainter::panelLook() const {
  MenuItem plain;
  plain.tag = 1;
  MenuItemLook lk = look(plain);
  MenuItem separator;
  separator.separator = true;
  lk.pen = look(separator).pen;
  return lk;
}

void MenuPainter::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const {
  if (qobject_cast<const QMenu*>(widget)) {
    if (element == PE_PanelMenu) {
      painter->fillRect(option->rect, panelLook().brush);
      return;
    }
    if (element == PE_FrameMenu) {
      // The menu's outline takes the separator colour, so a menu stands out from what lies below it.
      painter->save();
      painter->setPen(QPen(panelLook().pen, 1));
      painter->setBrush(Qt::NoBrush);
      painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
      painter->restore();
      return;
    }
  }
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}

int MenuPainter::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  switch (metric) {
    case PM_MenuPanelWidth:
      return 1;
    case PM_MenuHMargin:
    case PM_MenuVMargin:
    case PM_MenuTearoffHeight:
      return 0;
    default:
      return QProxyStyle::pixelMetric(metric, option, widget);
  }
}

// --- main window -------------------------------------------------------------------------------------------

MainMenuPainter::MainMenuPainter(std::function<int()> menuFontSize, MainMenuColors colors)
    : MenuPainter(std::move(menuFontSize)), colors_(std::move(colors)) {}

QString MainMenuPainter::keyText(int tag) {
  switch (tag) {
    case 556:
      return QStringLiteral("Alt+F4");
    case 557:
      return QStringLiteral("F10");
    case 558:
      return QStringLiteral("F1");
    case 559:
      return QStringLiteral("Ctrl+F1");
    case 560:
      return QStringLiteral("Ctrl+F5");
    case 561:
      return QStringLiteral("Ctrl+F6");
    case 562:
      return QStringLiteral("F9");
    case 563:
      return QStringLiteral("Ctrl+F7");
    case 564:
      return QStringLiteral("Ctrl+F8");
    case 565:
      return QStringLiteral("Ctrl+F9");
    case 566:
      return QStringLiteral("Ctrl+F10");
    default:
      return {};
  }
}

MenuItemLook MainMenuPainter::look(const MenuItem& item) const {
  MenuItemLook lk;
  lk.bold = item.bold;
  if (item.helpContext != 999) lk.keyText = keyText(item.tag);
  if (item.selected && item.enabled && !item.separator) {
    lk.brush = color(colors_.selectedBrush);
    lk.pen = lk.text = color(colors_.selectedText);
    return lk;
  }
  lk.brush = lk.pen = color(colors_.menuColor);
  lk.text = item.enabled ? color(colors_.textColor) : color(colors_.disabledText);
  // Separators carry tag 0; the play-list entries, which may too, are told apart by help context 999.
  if (item.separator || (item.tag == 0 && item.helpContext != 999)) lk.pen = lk.text;
  return lk;
}

// --- viewer ------------------------------------------------------------------------------------------------

ViewerMenuPainter::ViewerMenuPainter(std::function<int()> menuFontSize, ViewerMenuColors colors)
    : MenuPainter(std::move(menuFontSize)), colors_(std::move(colors)) {}

QString ViewerMenuPainter::keyText(int tag) {
  switch (tag) {
    case 1:
      return QStringLiteral("Ctrl+A");
    case 2:
      return QStringLiteral("Ctrl+X");
    case 3:
      return QStringLiteral("Ctrl+C");
    case 4:
      return QStringLiteral("Ctrl+V");
    case 5:
      return QStringLiteral("Ctrl+S");
    case 7:
      return QStringLiteral("Ctrl+P");
    case 9:
      return QStringLiteral("Ctrl+F");
    case 10:
      return QStringLiteral("Ctrl+R");
    case 13:
      return QStringLiteral("Ctrl+E");
    case 14:
      return QStringLiteral("Ctrl+O");
    default:
      return {};
  }
}

MenuItemLook ViewerMenuPainter::look(const MenuItem& item) const {
  const QColor c = color(colors_.caption), v = color(colors_.view), h = color(colors_.hover);
  const bool viewingMain = colors_.viewingMain && colors_.viewingMain();
  // Items with tag 0 are drawn with the separator pen.
  const bool separatorPen = item.separator || item.tag == 0;
  MenuItemLook lk;
  lk.bold = item.bold;
  if (item.helpContext != 999) lk.keyText = keyText(item.tag);
  if (item.selected && item.enabled && !item.separator) {
    lk.brush = viewingMain ? h : c;
    lk.text = viewingMain ? c : v;
    lk.pen = separatorPen ? v : c;
    return lk;
  }
  lk.brush = v;
  lk.text = item.enabled ? c : h;
  lk.pen = separatorPen ? (viewingMain ? h : c) : v;
  return lk;
}

// --- preview -----------------------------------------------------------------------------------------------

MenuItemLook PreviewMenuPainter::look(const MenuItem& item) const {
  const QColor c = color(colors_.caption), v = color(colors_.view), h = color(colors_.hover);
  const bool viewingMain = colors_.viewingMain && colors_.viewingMain();
  MenuItemLook lk;
  if (item.selected && !item.separator) {
    lk.brush = viewingMain ? h : c;
    lk.text = viewingMain ? c : v;
    lk.pen = v;
  } else {
    lk.brush = v;
    lk.text = c;
    lk.pen = viewingMain ? h : c;
  }
  const bool large = !item.separator && item.tag >= 1 && item.tag <= 4;
  lk.bold = large;
  lk.captionAt = large ? QPoint(10, 5) : QPoint(7, 3);
  return lk;
}

}  // namespace tulm::ui
