// The viewer tier's window (Auto-open Files) and its commands.
#include "viewers/viewers_module.h"

#include <QFileInfo>

#include "panels/file_panel.h"
#include "panels/panel_pair.h"
#include "ui/program.h"
#include "viewers/auto_open_dialog.h"
#include "viewers/viewer_engine.h"
#include "viewers/viewer_extensions.h"

namespace tulm {

void installViewers(Program& program) {
  auto& extensions = program.keep(std::make_unique<ViewerExtensions>());
  program.provide(extensions);
  program.windows().add(16, [](QWidget& main) { return new AutoOpenDialog(&main); });
  program.windows().whenCreated([&program] {
    AutoOpenDialog* lists = program.windows().get<AutoOpenDialog>(16);
    CommandRegistry& commands = program.commands();
    commands.add(CommandId::ExtFiles, [lists] { lists->exec(); });
    PanelPair& pair = program.need<PanelPair>();
    const std::pair<CommandId, ListKind> adds[] = {{CommandId::AddImageExt, ListKind::Image},
                                                   {CommandId::AddTextExt, ListKind::Text},
                                                   {CommandId::AddMusicExt, ListKind::Music}};
    for (auto [id, kind] : adds)
      commands.addForPanel(id, [lists, &pair, kind = kind](int side) {
        const QString path = pair.panel(side)->focusedPath();
        if (!path.isEmpty()) lists->addFromPanel(kind, QFileInfo(path).fileName());
      });
  });
}

}  // namespace tulm
