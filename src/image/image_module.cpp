#include "image/image_module.h"

#include "image/image_toolbar.h"
#include "image/image_viewer.h"
#include "image/value_dialog.h"
#include "ui/message_window.h"
#include "ui/program.h"
#include "viewers/viewer_engine.h"
#include "viewers/viewer_extensions.h"

namespace tulm {

void installImage(Program& program) {
  program.windows().add(4, [](QWidget& main) { return new image::ValueDialog(&main); });
  program.need<ViewerExtensions>().add([&program](ViewerEngine& engine) {
    // The engine is the viewer's owner: the viewer goes with the canvas it works on.
    auto* viewer = new image::ImageViewer(engine, program.windows().get<MessageWindow>(2),
                                          program.windows().get<image::ValueDialog>(4));
    viewer->toolbar().addSkinPictures(program.themes());
  });
}

}  // namespace tulm
