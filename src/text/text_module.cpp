// The text tier's install: the text windows join the viewer engine once it exists.
#include "text/text_module.h"

#include "text/text_windows.h"
#include "ui/program.h"
#include "viewers/auto_open_dialog.h"
#include "viewers/viewer_engine.h"
#include "viewers/viewer_extensions.h"

namespace tulm {

void installText(Program& program) {
  program.need<ViewerExtensions>().add([&program](ViewerEngine& engine) {
    AutoOpenDialog* lists = program.windows().get<AutoOpenDialog>(16);
    program.provide(program.keep(std::make_unique<TextWindows>(program, engine, lists->lists())));
  });
}

}  // namespace tulm
