// The folder menu pm_menu under the panels' path captions: one entry per favourite folder, then
// "Add current dir" and "Configure...".
#pragma once

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <memory>

class QWidget;

namespace tulm {

class FavouriteWindow;
class PanelPair;
namespace ui {
class MenuPainter;
}

class FavouriteMenu : public QObject {
  Q_OBJECT
 public:
  static constexpr int kFavouriteTag = 959;

  // The menu belongs to owner (the main window); a double click or a right click on either path caption
  // opens it below that caption.
  FavouriteMenu(PanelPair& pair, FavouriteWindow& window, QWidget& owner);
  ~FavouriteMenu() override;

  QMenu* menu() const { return pm_menu_; }
  // Puts one entry per favourite before the separator N14, shown only when there are favourites.
  void rebuild();
  // Opens the menu below the path caption of side 1 or 2.
  void popupBelow(int side);

  // The favourite's folder in the active panel; a folder that is gone changes nothing.
  void lista(const QString& folder);
  void Addcurrentdir1Click();
  void Configure1Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  PanelPair& pair_;
  QPointer<FavouriteWindow> window_;
  std::unique_ptr<ui::MenuPainter> painter_;
  QPointer<QMenu> pm_menu_;
  QAction* N14_;
};

}  // namespace tulm
