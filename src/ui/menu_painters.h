// Owner-drawn menus: one painter style per menu kind that sizes and draws every item of the menus it is given.
#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QProxyStyle>
#include <QString>
#include <cstdint>
#include <functional>

#include "ui/menu_metrics.h"

class QAction;
class QMenu;

namespace tulm::ui {

// The size kind of an item: the property "menuItemKind" of the action, else that of its menu, else MainMenu.
void setMenuItemKind(QObject* actionOrMenu, MenuItemKind kind);
MenuItemKind menuItemKind(const QAction* action, const QMenu* menu);
// Items drawn bold besides the menu's default action (the playing play-list entry, current choices):
// the property "menuBold" of the action.
void setMenuItemBold(QAction* action, bool bold);
bool menuItemBold(const QAction* action);

// What a painter knows of one item.
struct MenuItem {
  QString caption;  // the first "&" already removed
  int tag = 0;
  int helpContext = 0;
  bool enabled = true;
  bool selected = false;
  bool separator = false;
  bool bold = false;  // the menu's default item or marked bold
  bool subMenu = false;
  const QMenu* menu = nullptr;  // the menu the item is in
};

// How a painter draws one item.
struct MenuItemLook {
  QColor brush, pen, text;
  bool bold = false;
  QPoint captionAt{8, 4};
  QString keyText;
  QString fontFamily = QStringLiteral("Tahoma");
};

// The shared part of the painters: sizes from the item kinds, the fill and frame, caption and key text.
// Attach menus with paintMenuWith(). Actions should carry no QKeySequence shortcut: the menu would widen every
// item by the shortcut's text; the key texts come from the item tags instead.
class MenuPainter : public QProxyStyle {
  Q_OBJECT
 public:
  // menuFontSize gives the menu font size s of the settings at the moment of sizing or drawing.
  explicit MenuPainter(std::function<int()> menuFontSize);
  ~MenuPainter() override;

  int fontSize() const;
  virtual MenuItemLook look(const MenuItem& item) const = 0;
  // Draws one item into r, as the menus do.
  void paintItem(QPainter* p, const QRect& r, const MenuItem& item) const;
  // The size of an item of this kind and caption at the current font size.
  QSize itemSize(MenuItemKind kind, const QString& caption, const QMenu* menu) const;

  void attach(QMenu* menu);
  // Menus keep their item sizes until their items change; after a new menu font size, lay them out again.
  void relayout();

  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  MenuItemLook panelLook() const;
  std::function<int()> menuFontSize_;
  QList<QPointer<QMenu>> menus_;
};

// Makes menu, its sub-menus and the sub-menus added to it later use painter. The painter stays owned by the
// caller; when it is destroyed first, the menus go back to the application style.
void paintMenuWith(QMenu* menu, MenuPainter* painter);

// Colours are 0x00BBGGRR values read at the moment of drawing.
using ColorSource = std::function<std::uint32_t()>;

struct MainMenuColors {
  ColorSource selectedBrush;  // active_path_color
  ColorSource selectedText;   // active_path_text_color (pen and text of a selected item)
  ColorSource menuColor;      // colour of `front` (brush and pen of other items)
  ColorSource textColor;      // font colour of `drive_size1` (text; separators are framed in it)
  ColorSource disabledText;   // active_path_color
};

// Main menu, tray menu, folder menu, program entries, the tray's play list, the edit context menus.
class MainMenuPainter : public MenuPainter {
  Q_OBJECT
 public:
  MainMenuPainter(std::function<int()> menuFontSize, MainMenuColors colors);
  MenuItemLook look(const MenuItem& item) const override;
  static QString keyText(int tag);

 private:
  MainMenuColors colors_;
};

struct ViewerMenuColors {
  ColorSource caption;  // C: font colour of FILE_NAME_CAPTION
  ColorSource view;     // V: colour of `show`
  ColorSource hover;    // H: button_hover_color
  std::function<bool()> viewingMain;
};

// Image menu, text menu, the player menu's first level: the viewer's current colours.
class ViewerMenuPainter : public MenuPainter {
  Q_OBJECT
 public:
  ViewerMenuPainter(std::function<int()> menuFontSize, ViewerMenuColors colors);
  MenuItemLook look(const MenuItem& item) const override;
  static QString keyText(int tag);

 protected:
  ViewerMenuColors colors_;
};

// The preview size menu: the viewer's colours without key texts; items tagged 1 to 4 bold at 10, 5.
class PreviewMenuPainter : public ViewerMenuPainter {
  Q_OBJECT
 public:
  using ViewerMenuPainter::ViewerMenuPainter;
  MenuItemLook look(const MenuItem& item) const override;
};

}  // namespace tulm::ui
