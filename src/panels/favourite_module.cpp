// Installs the favourite folders: their dialog in the window registry, their menu and line commands.
#include "panels/favourite_module.h"

#include <QAction>
#include <QMenu>
#include <memory>

#include "panels/favourite_menu.h"
#include "panels/favourite_window.h"
#include "panels/panel_pair.h"
#include "ui/program.h"
#include "ui/table_texts.h"

namespace tulm {

void installFavourites(Program& program) {
  program.windows().add(17, [&program](QWidget& main) { return new FavouriteWindow(program.setup(), &main); });
  program.windows().whenCreated([&program] {
    auto* window = program.windows().get<FavouriteWindow>(17);
    QWidget* main = program.mainWindow();
    if (!window || !main) return;
    // The dialog's title and the add row's ADD follow the language file; a window's caption is its title.
    program.themes().addText(window, 149);
    program.themes().addText(window->findChild<QWidget*>("ok"), 318);
    auto& menu = program.keep(std::make_unique<FavouriteMenu>(program.need<PanelPair>(), *window, *main));
    for (QAction* entry : menu.menu()->actions()) addTableTexts(program.themes(), 1, {entry});
    program.commands().addLineCommand("e.newlink", [&menu] { menu.Addcurrentdir1Click(); });
    program.commands().addLineCommand("e.links", [&menu] { menu.Configure1Click(); });
    program.provide(menu);
  });
}

}  // namespace tulm
