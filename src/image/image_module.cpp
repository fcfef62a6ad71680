#include "image/image_module.h"

#include "image/image_options_window.h"
#include "image/image_saving.h"
#include "image/image_toolbar.h"
#include "image/image_viewer.h"
#include "image/library_image_loader.h"
#include "image/print_window.h"
#include "image/slideshow.h"
#include "image/value_dialog.h"
#include "ui/mail_composer.h"
#include "ui/message_window.h"
#include "ui/program.h"
#include "viewers/auto_open_dialog.h"
#include "viewers/preview_file_dialog.h"
#include "viewers/viewer_engine.h"
#include "viewers/viewer_extensions.h"

namespace tulm {

namespace {

// The Print Image window's texts and pictures that a language or a skin replaces.
void registerPrintTexts(ThemedParts& themes, image::PrintWindow* print) {
  if (!print) return;
  auto control = [print](const char* name) { return print->findChild<QWidget*>(name); };
  for (int item = 0; item < 3; ++item) themes.addItem(control("RadioGroup1"), item, 236 + item);
  for (int item = 0; item < 2; ++item) themes.addItem(control("RadioGroup2"), item, 239 + item);
  themes.addText(control("text2"), 241);
  themes.addText(control("Label1"), 242);
  themes.addText(control("Panel1"), 243);
  for (int item = 0; item < 2; ++item) themes.addItem(control("ComboBox3"), item, 244 + item);
  for (int item = 0; item < 9; ++item) themes.addItem(control("ComboBox1"), item, 246 + item);
  themes.addSelectionReset(control("ComboBox3"), 0);
  themes.addSelectionReset(control("ComboBox1"), 4);
  themes.addPicture(print->findChild<QLabel*>("yes"), "ok.bmp");
  themes.addPicture(print->findChild<QLabel*>("no"), "closer.bmp");
}

}  // namespace

void installImage(Program& program) {
  program.windows().add(4, [](QWidget& main) { return new image::ValueDialog(&main); });
  program.windows().add(
      5, [&program](QWidget& main) { return new image::PrintWindow(program.windows().get<MessageWindow>(2), &main); });
  program.windows().whenCreated(
      [&program] { registerPrintTexts(program.themes(), program.windows().get<image::PrintWindow>(5)); });
  program.windows().add(19,
                        [&program](QWidget& main) { return new image::ImageOptionsWindow(program.setup(), &main); });
  // The preview file dialogs of every window show pictures through the image library.
  program.provide(program.keep(std::make_unique<PreviewPictures>(PreviewPictures{previewImageLoader()})));
  program.need<ViewerExtensions>().add([&program](ViewerEngine& engine) {
    // The engine is the viewer's owner: the viewer goes with the canvas it works on, and the saving with it.
    auto* viewer = new image::ImageViewer(engine, program.windows().get<MessageWindow>(2),
                                          program.windows().get<image::ValueDialog>(4));
    viewer->toolbar().addThemedParts(program.themes());
    // The strip and the slideshow work on the viewer's image and go with it.
    (new image::Slideshow(engine, *viewer, program.windows().get<image::ValueDialog>(4), viewer))
        ->addThemedParts(program.themes());
    if (auto* print = program.windows().get<image::PrintWindow>(5))
      QObject::connect(viewer, &image::ImageViewer::printRequested, print, [print, &engine] {
        if (QLabel* shown = engine.shownImage()) print->showFor(shown);
      });
    auto* lists = program.windows().get<AutoOpenDialog>(16);
    auto* saving =
        new image::ImageSaving(engine, program.setup(), program.windows().get<MessageWindow>(2),
                               program.windows().get<image::ImageOptionsWindow>(19), lists ? &lists->lists() : nullptr,
                               &viewer->operations(), program.need<PreviewPictures>().load, viewer);
    QObject::connect(viewer, &image::ImageViewer::saveRequested, saving,
                     [saving](bool as) { as ? saving->SaveAs1Click() : saving->tbi16Click(); });
    QObject::connect(viewer, &image::ImageViewer::qualityRequested, saving, &image::ImageSaving::Delete2Click);
    // Send As Email attaches the image's file, saving a picture that has none first.
    QObject::connect(viewer, &image::ImageViewer::emailRequested, saving, [saving, &program] {
      if (!program.find<MailComposer>()) return;
      saving->withOwnFile([&program](const QString& file) {
        if (MailComposer* composer = program.find<MailComposer>()) {
          MailDraft draft;
          draft.attachments = {file};
          composer->composeWith(draft);
        }
      });
    });
  });
  program.windows().whenCreated([&program] {
    auto* options = program.windows().get<image::ImageOptionsWindow>(19);
    if (!options) return;
    // The title is registered with every window's; the controls here.
    ThemedParts& themes = program.themes();
    const std::pair<const char*, int> lines[] = {{"text2", 329},        {"Label1", 330},       {"Label2", 331},
                                                 {"Label4", 332},       {"RadioButton1", 333}, {"RadioButton2", 334},
                                                 {"RadioButton3", 335}, {"RadioButton4", 336}, {"RadioButton5", 337}};
    for (const auto& [name, line] : lines) themes.addText(options->findChild<QWidget*>(name), line);
    themes.addPicture(options->findChild<QLabel*>("yes"), "ok.bmp");
    themes.addPicture(options->findChild<QLabel*>("no"), "closer.bmp");
  });
}

}  // namespace tulm
