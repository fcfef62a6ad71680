// The file-operation windows of the panels and the panel commands they carry out.
#include "panels/panels_module.h"

#include <memory>

#include "panels/conflict_window.h"
#include "panels/copy_window.h"
#include "panels/create_dir_window.h"
#include "panels/file_operation_requests.h"
#include "panels/file_panel.h"
#include "panels/panel_keys.h"
#include "panels/panel_pair.h"
#include "panels/rename_in_place.h"
#include "panels/sort_bar.h"
#include "ui/message_window.h"
#include "ui/program.h"
#include "ui/table_texts.h"

namespace tulm {

void installPanels(Program& program) {
  // The sort bars' captions and hints over both panels.
  if (PanelPair* pair = program.find<PanelPair>())
    for (int side : {1, 2})
      if (FilePanel* panel = pair->panel(side)) {
        const SortBar& bar = *panel->sortBar();
        addTableTexts(program.themes(), 1,
                      {bar.field(SortBar::kName), bar.field(SortBar::kExt), bar.field(SortBar::kSize)});
      }
  WindowRegistry& windows = program.windows();
  windows.add(9, [&program](QWidget& main) { return new CopyWindow(program.setup(), &main); });
  windows.add(10, [&program](QWidget& main) { return new ConflictWindow(program.setup(), &main); });
  windows.add(18, [&program](QWidget& main) { return new CreateDirWindow(program.setup(), &main); });
  windows.whenCreated([&program] {
    WindowRegistry& windows = program.windows();
    auto* copy = windows.get<CopyWindow>(9);
    auto* createDir = windows.get<CreateDirWindow>(18);
    copy->setConflictWindow(windows.get<ConflictWindow>(10));
    copy->setMessageWindow(windows.get<MessageWindow>(2), program.mainWindow());
    PanelPair& pair = program.need<PanelPair>();
    pair.setCopyWindow(copy);
    QObject::connect(copy, &CopyWindow::operationFinished, &pair, &PanelPair::refreshPanels);
    // A part of the program, not a child of the Copy window: it watches the panels' lists, so it must go before
    // the main window deletes them, while the Copy window is deleted after them.
    auto* requests =
        &program.keep(std::make_unique<FileOperationRequests>(*pair.panel(1), *pair.panel(2), *copy, *createDir));
    requests->registerCommands(program.commands());
    if (PanelKeys* keys = program.find<PanelKeys>()) requests->setAltPressed([keys] { return keys->altPressed(); });
    program.provide(*requests);
    auto* messages = windows.get<MessageWindow>(2);
    auto* rename = &program.keep(std::make_unique<RenameInPlace>([messages, &program](const QString& message) {
      if (messages) messages->notice("Rename", message, program.mainWindow());
    }));
    // Queued: the refusal is found while a key or click is being handled, and the notice waits for an answer.
    if (messages)
      QObject::connect(
          &pair, &PanelPair::folderRefused, messages,
          [messages, &program](const QString& message) { messages->notice("Folder", message, program.mainWindow()); },
          Qt::QueuedConnection);
    program.commands().addForPanel(CommandId::RenameInPlace, [rename, &pair](int side) {
      if (FilePanel* panel = pair.panel(side)) rename->start(*panel);
    });

    // The captions and choices of the Copy and "What?" windows are lines of the language file; the Copy
    // window's choices go back to "Manual" once a language renamed them.
    ThemedParts& themes = program.themes();
    themes.addText(copy->findChild<QWidget*>("Panel2"), 279);
    themes.addText(copy->findChild<QWidget*>("Panel3"), 280);
    auto* modes1 = copy->findChild<QWidget*>("RadioGroup1");
    auto* modes2 = copy->findChild<QWidget*>("RadioGroup2");
    for (int item = 0; item < 4; ++item) themes.addItem(modes1, item, 281 + item);
    for (int item = 0; item < 2; ++item) themes.addItem(modes2, item, 285 + item);
    themes.addSelectionReset(modes1, 0);
    themes.addSelectionReset(modes2, 0);
    auto* conflict = windows.get<ConflictWindow>(10);
    for (const auto& [name, line] : std::initializer_list<std::pair<const char*, int>>{
             {"Panel1", 290}, {"Panel2", 282}, {"Panel3", 291}, {"Panel4", 283}, {"Panel5", 292}, {"Panel6", 293}})
      themes.addText(conflict->findChild<QWidget*>(name), line);
    for (QWidget* window : {static_cast<QWidget*>(copy), static_cast<QWidget*>(createDir)}) {
      themes.addPicture(window->findChild<QLabel*>("yes"), "yes.bmp");
      themes.addPicture(window->findChild<QLabel*>("no"), "no.bmp");
    }
  });
  program.themes().addColours([&program] {
    if (auto* copy = program.windows().get<CopyWindow>(9)) copy->applyColors();
  });
}

}  // namespace tulm
