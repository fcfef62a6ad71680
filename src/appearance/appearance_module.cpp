// The appearance module: the Options dialog and the name picker, window titles from the line table, and the
// language and skin spread over the windows at start.
#include "appearance/appearance_module.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QMenu>
#include <QSet>
#include <memory>

#include "appearance/dialog_styles.h"
#include "appearance/language.h"
#include "appearance/language_file.h"
#include "appearance/name_picker.h"
#include "appearance/options_command.h"
#include "appearance/options_dialog.h"
#include "appearance/skin_file_type.h"
#include "appearance/skin_pictures.h"
#include "core/language_table.h"
#include "core/program_folder.h"
#include "ui/message_window.h"
#include "ui/program.h"
#include "ui/skin_switch.h"
#include "viewers/viewer_extensions.h"

namespace tulm {

namespace {

// The run options that live nowhere else (the small player's question box) are kept here between two
// openings of the dialog.
struct KeptRunOptions {
  appearance::RunOptions run;
};

void registerOptionTexts(ThemedParts& themes, QWidget* options, QWidget* picker) {
  auto caption = [&](const char* name, int line) { themes.addText(options->findChild<QWidget*>(name), line); };
  auto hint = [&](const char* name, int line) { themes.addHint(options->findChild<QWidget*>(name), line); };
  caption("Label5", 342);
  const std::pair<int, int> boxes[] = {{6, 343}, {1, 345}, {20, 347}};
  for (auto [number, line] : boxes) {
    caption(qPrintable(QString("CheckBox%1").arg(number)), line);
    hint(qPrintable(QString("CheckBox%1").arg(number)), line + 1);
  }
  caption("Label7", 349);
  hint("Label7", 350);
  caption("Label2", 351);
  caption("CheckBox5", 352);
  hint("CheckBox5", 353);
  caption("Label6", 354);
  // Lines 355 to 388 are caption and hint of these boxes in turn.
  const int components[] = {3, 2, 14, 15, 16, 17, 18, 19, 4, 11, 10, 12, 8, 9, 13, 7, 21};
  for (int i = 0; i < int(std::size(components)); ++i) {
    const QString name = QString("CheckBox%1").arg(components[i]);
    caption(qPrintable(name), 355 + 2 * i);
    hint(qPrintable(name), 356 + 2 * i);
  }
  caption("Label1", 389);
  caption("Label3", 390);
  const char* labels[] = {"Label4", "Label8", "Label9", "Label10", "Label11", "Label13", "Label12"};
  for (int i = 0; i < int(std::size(labels)); ++i) caption(labels[i], 423 + i);
  themes.addText(picker->findChild<QWidget*>("Panel1"), 393);
  themes.addPicture(options->findChild<QLabel*>("yes"), "ok.bmp");
  themes.addPicture(options->findChild<QLabel*>("no"), "closer.bmp");
  themes.addPicture(picker->findChild<QLabel*>("yes"), "ok.bmp");
}

// The message window belongs to the program itself, not to a module: its parts are registered here.
void registerMessageWindow(ThemedParts& themes, MessageWindow* message) {
  if (!message) return;
  themes.addText(message->checkBox(), 205);
  themes.addPicture(message->yesButton(), "yes.bmp");
  themes.addPicture(message->noButton(), "no.bmp");
}

// The main and tray menus and the viewers' menus (preview, image, text) are made by their modules; their entries
// carry the names the line table gives them, so every entry the table knows takes its line. An entry is
// registered once, by the first spreading that finds it (a module may add entries to a menu made earlier).
void registerMenuTexts(Program& program, QSet<const QObject*>& registered) {
  QWidget* main = program.mainWindow();
  if (!main) return;
  for (const char* name : {"pm_main", "pm_app", "pm_preview", "pm_image", "pm_text", "pm_musik_bar"})
    if (auto* menu = main->findChild<QMenu*>(name))
      for (QAction* action : menu->findChildren<QAction*>())
        if (const LineTarget* target = findTarget(1, action->objectName(), TextTarget::Caption))
          if (!registered.contains(action)) {
            registered.insert(action);
            program.themes().addText(action, target->line);
          }
}

// What the spreadings of language and skin have reached so far.
struct SpreadState {
  ThemedParts::Mark done;
  QSet<const QObject*> menuEntries;
};

// The language first, then the skin (the colours of every window and the skin's pictures), over the parts
// registered since the last spreading: the main window's before its first paint, the other windows' once they
// exist, so a window made after the paint looks as it would have at start.
void spreadThemes(Program& program, SpreadState& state) {
  registerMenuTexts(program, state.menuEntries);
  const ThemedParts fresh = program.themes().since(state.done);
  state.done = program.themes().mark();
  if (const std::optional<QStringList> lines =
          appearance::readLanguageFile(programFolder(), text(program.lang().language_name)))
    appearance::applyLanguageLines(*lines, fresh, program.setup());
  program.themes().applyColours();
  appearance::applyDialogStyles(program);
  appearance::applySkinPictures(fresh, programFolder(), text(program.lang().skin_name));
}

}  // namespace

void installAppearance(Program& program) {
  program.windows().add(21,
                        [&program](QWidget& main) { return new appearance::OptionsDialog(program.setup(), &main); });
  program.windows().add(22, [&program](QWidget& main) { return new appearance::NamePicker(program.setup(), &main); });
  program.windows().whenCreated([&program] {
    auto* options = program.windows().get<appearance::OptionsDialog>(21);
    auto* picker = program.windows().get<appearance::NamePicker>(22);
    options->setPicker(picker);
    auto& kept = program.keep(std::make_unique<KeptRunOptions>());
    program.commands().add(CommandId::Options,
                           [&program, options, &kept] { appearance::Options1Click(program, *options, kept.run); });
    program.provide(program.keep(std::make_unique<SkinChoiceOffer>(
        SkinChoiceOffer{[&program, options, &kept] { appearance::offerInstalledSkin(program, *options, kept.run); }})));
    registerOptionTexts(program.themes(), options, picker);
    // A window's title is reached through its class number; the controls inside it are registered by the
    // module that made them.
    for (const LineTarget& target : languageLineTable())
      if (target.target == TextTarget::Title)
        if (QWidget* window = program.windows().window(target.windowClass))
          program.themes().addText(window, target.line);
    registerMessageWindow(program.themes(), program.windows().get<MessageWindow>(2));
  });
  // The start spreads language and skin over the main window before its first paint; the windows and the
  // viewer's parts get theirs in this step, which comes after every other module's.
  auto& spread = program.keep(std::make_unique<SpreadState>());
  program.provide(
      program.keep(std::make_unique<ThemeSpread>(ThemeSpread{[&program, &spread] { spreadThemes(program, spread); }})));
  program.need<ViewerExtensions>().add([&program, &spread](ViewerEngine&) {
    spreadThemes(program, spread);
    // Opening a skin file on the desktop starts this program with it.
    program.keep(std::make_unique<appearance::SkinFileTypeRegistration>())
        .start(QCoreApplication::applicationFilePath());
  });
  program.commands().addLineCommand("e.options", [&program] { program.commands().run(CommandId::Options); });
}

}  // namespace tulm
