// Building pm_menu from the favourite folders, opening it from the path captions, and its entries' actions.
#include "panels/favourite_menu.h"

#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

#include "core/language_table.h"
#include "core/settings_records.h"
#include "panels/favourite_folders.h"
#include "panels/favourite_window.h"
#include "panels/file_panel.h"
#include "panels/panel_pair.h"
#include "ui/controls.h"
#include "ui/menu_painters.h"

namespace tulm {

FavouriteMenu::FavouriteMenu(PanelPair& pair, FavouriteWindow& window, QWidget& owner) : pair_(pair), window_(&window) {
  FilePanel* left = pair.panel(1);
  ui::MainMenuColors colors;
  // The folder menu looks like the main window's other menus: the path bar's active colours for the
  // selected entry, the frame's colour, the free-space field's text colour.
  const SetupRecord* setup = &left->setup();
  colors.selectedBrush = [setup] { return setup->active_path_color; };
  colors.selectedText = [setup] { return setup->active_path_text_color; };
  colors.menuColor = [setup] { return setup->frame_color; };
  colors.textColor = [left] { return ui::fontColor(left->driveSize()); };
  colors.disabledText = [setup] { return setup->active_path_color; };
  painter_ = std::make_unique<ui::MainMenuPainter>([setup] { return setup->menu_font_size; }, colors);

  pm_menu_ = new QMenu(&owner);
  pm_menu_->setObjectName("pm_menu");
  N14_ = pm_menu_->addSeparator();
  N14_->setObjectName("N14");
  QAction* add = pm_menu_->addAction(builtInText(1, "Addcurrentdir1"));
  add->setObjectName("Addcurrentdir1");
  ui::setTag(add, 1);
  QAction* configure = pm_menu_->addAction(builtInText(1, "Configure1"));
  configure->setObjectName("Configure1");
  ui::setTag(configure, 1);
  ui::setMenuItemKind(add, ui::MenuItemKind::Tray);
  ui::setMenuItemKind(configure, ui::MenuItemKind::Tray);
  connect(add, &QAction::triggered, this, &FavouriteMenu::Addcurrentdir1Click);
  connect(configure, &QAction::triggered, this, &FavouriteMenu::Configure1Click);
  ui::paintMenuWith(pm_menu_, painter_.get());
  // Rebuilt on every opening: the menu then always matches the list.
  connect(pm_menu_, &QMenu::aboutToShow, this, &FavouriteMenu::rebuild);
  connect(&window, &FavouriteWindow::confirmed, this, &FavouriteMenu::rebuild);
  rebuild();

  for (int side : {1, 2}) {
    FilePanel* p = pair.panel(side);
    if (!p) continue;
    p->pathBar()->installEventFilter(this);
    p->pathBarFrame()->installEventFilter(this);
  }
}

FavouriteMenu::~FavouriteMenu() {
  // The menu is the main window's child but is drawn by this object's painter: it goes first.
  delete pm_menu_.data();
}

void FavouriteMenu::rebuild() {
  for (QAction* a : pm_menu_->actions())
    if (ui::tag(a) == kFavouriteTag) delete a;
  if (!window_) return;
  const QStringList folders = window_->folders();
  for (const QString& folder : folders) {
    auto* a = new QAction(favouriteCaption(folder), pm_menu_);
    ui::setTag(a, kFavouriteTag);
    a->setToolTip(folder);
    a->setStatusTip(folder);
    ui::setMenuItemKind(a, ui::MenuItemKind::Tray);
    connect(a, &QAction::triggered, this, [this, folder] { lista(folder); });
    pm_menu_->insertAction(N14_, a);
  }
  N14_->setVisible(!folders.isEmpty());
}

void FavouriteMenu::popupBelow(int side) {
  FilePanel* p = pair_.panel(side);
  if (!p) return;
  QWidget* frame = p->pathBarFrame();
  pm_menu_->popup(frame->mapToGlobal(QPoint(0, frame->height())));
}

void FavouriteMenu::lista(const QString& folder) {
  if (!QFileInfo(folder).isDir()) return;
  FilePanel* active = pair_.panel(pair_.activePanel() + 1);
  if (!active) return;
  active->setRoot(folder);
  active->refresh();
}

void FavouriteMenu::Addcurrentdir1Click() {
  FilePanel* active = pair_.panel(pair_.activePanel() + 1);
  if (window_ && active) window_->Addcurrentdir1Click(active->root());
}

void FavouriteMenu::Configure1Click() {
  if (window_) window_->Configure1Click();
}

bool FavouriteMenu::eventFilter(QObject* watched, QEvent* event) {
  const bool dbl =
      event->type() == QEvent::MouseButtonDblClick && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
  const bool right =
      event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
  if (dbl || right) {
    for (int side : {1, 2}) {
      FilePanel* p = pair_.panel(side);
      if (p && (watched == p->pathBar() || watched == p->pathBarFrame())) {
        popupBelow(side);
        return true;
      }
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tulm
