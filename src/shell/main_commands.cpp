#include "shell/main_commands.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QMessageBox>

#include "core/program_folder.h"
#include "panels/command_rules.h"
#include "panels/drive_list.h"
#include "panels/file_panel.h"
#include "panels/folder_list.h"
#include "panels/folder_listing.h"
#include "panels/panel_keys.h"
#include "panels/panel_navigation.h"
#include "panels/panel_pair.h"
#include "platform/file_operations.h"
#include "platform/shell.h"
#include "shell/main_window.h"

namespace tulm {

MainCommands::MainCommands(MainWindow& main, PanelPair& pair, PanelNavigation& navigation)
    : main_(main), pair_(pair), navigation_(navigation) {}

FilePanel& MainCommands::active() const { return *pair_.panel(pair_.activePanel() + 1); }

void MainCommands::commandLineTouched() { pair_.setSortSwitch(pair_.activePanel()); }

bool MainCommands::windowShown() const { return main_.windowShown(); }

void MainCommands::changeDrive(const QString& two) {
  FilePanel& p = active();
  FilePanel* other = pair_.other(&p);
  const QList<Drive>& drives = pair_.drives();
  const Drive* otherDrive = other ? driveOf(other->root(), drives, pair_.volumes()) : nullptr;
  const Drive* ownDrive = driveOf(p.root(), drives, pair_.volumes());
  const QChar letter = two[0];
  // The letters compare with their case, as the paths they stand for would.
  if (otherDrive && otherDrive->letter == letter) {
    p.setRoot(other->root());
  } else if (!ownDrive || ownDrive->letter != letter) {
    const Drive* wanted = driveByCaption(QString(letter.toUpper()) + ":", drives);
    if (wanted) p.setRoot(wanted->rootPath);
  }
  p.refresh();
  if (p.upRowShown() && p.upRow()->currentItem() && p.upRow()->currentItem()->isSelected())
    p.upRow()->setFocus();
  else
    p.list()->setFocus();
  p.listhintClick();
  p.showDriveSize();
}

void MainCommands::openAddress(const QString& address) { platform::shell().openDocument(address); }

void MainCommands::goToDriveRoot() {
  if (active().upRowShown()) navigation_.upClick(active());
}

void MainCommands::goToParent() {
  if (active().upRowShown()) navigation_.goToParent(active());
}

void MainCommands::enterFolder(const QString& name) {
  const QString folder = active().root();
  // A full path is taken as typed: users type them out of habit.
  const QString target = isFullPath(name) ? name : folder + (folder.endsWith('/') ? "" : "/") + name;
  // Not waited for beyond a frame: a folder on a volume that does not answer is entered and says so.
  if (isFolderWithin(target, kLookWaitMs).value_or(true)) {
    active().setRoot(target);
    active().refresh();
  }
}

void MainCommands::removeEntry(const QString& nameOrFullPath) {
  QStringList shown, shownResolved;
  for (int side : {1, 2})
    if (FilePanel* p = pair_.panel(side)) {
      shown << p->root();
      shownResolved << platform::resolvedPath(p->root());
    }
  RemoveTarget target = removeTarget(nameOrFullPath, active().root(), shown);
  // Through links a harmless-looking path can still be a shown folder or one above it; a link itself may go.
  if (target.refusal.isEmpty()) {
    const QString resolved = platform::resolvedEntryPath(target.path);
    for (const QString& folder : shownResolved)
      if (isSameOrAbove(resolved, folder)) target = {{}, kRemoveShownFolderRefusal};
  }
  if (!target.refusal.isEmpty()) {
    QMessageBox::warning(&main_, main_.title(), target.refusal);
    return;
  }
  emit main_.removeRequested(target.path);
}

void MainCommands::makeFolder(const QString& nameOrFullPath) {
  emit main_.makeFolderRequested(active().side(), nameOrFullPath);
}

void MainCommands::openOrRun(const QString& text) {
  const QString folder = active().root();
  const QFileInfo entry(folder + "/" + text);
  if (platform::entryInfo(entry.filePath()).exists) {
    platform::shell().openDocument(entry.absoluteFilePath(), entry.absolutePath());
    return;
  }
  // Anything else is a program line the user typed: started as a program, never read by a shell.
  const QStringList words = splitCommandLine(text);
  if (words.isEmpty()) return;
  const QString program = words.first();
  const QString workingFolder = program.contains('/') ? QFileInfo(program).absolutePath() : folder;
  if (!platform::shell().startProgram(program, words.mid(1), workingFolder))
    QMessageBox::warning(&main_, main_.title(), QString("Cannot start \"%1\".").arg(program));
}

void MainCommands::focusActivePanel() {
  FilePanel& p = active();
  const bool upRowSelected = p.upRowShown() && p.upRow()->item(0) && p.upRow()->item(0)->isSelected();
  if ((p.list()->focusedRow() < 0 || upRowSelected) && p.upRowShown()) {
    p.upRow()->setCurrentRow(0);
    p.upRow()->item(0)->setSelected(true);
    p.upRow()->setFocus();
  } else {
    p.list()->setFocus();
  }
}

void MainCommands::registerProgramCommands(CommandLine& line) {
  MainWindow* main = &main_;
  line.setProgramCommand("e.close", [main] { main->close(); });
  line.setProgramCommand("e.fullscreen", [main] { main->toggleFullModeKeepingPlayer(); });
  line.setProgramCommand("e.preview max", [main] { main->setViewShare(98); });
  line.setProgramCommand("e.preview min", [main] { main->setViewShare(1); });
  line.setProgramCommand("e.preview50", [main] { main->setViewShare(50); });
  line.setProgramCommand("e.help", [main] { main->Help1Click(); });
  line.setProgramCommand("e.back", [this] { goToParent(); });
  line.setProgramCommand("e.ver", [main] {
    const QString blanks(10, ' ');
    QMessageBox::information(main, main->title(), blanks + main->title() + blanks);
  });
  line.setProgramCommand("e.reset", [main] {
    main->close();
    platform::shell().startProgram(QCoreApplication::applicationFilePath(), {}, programFolder());
  });
  line.setProgramCommand("e.clipboard", [main] {
    if (main->clipboardHasContent()) main->clip_okClick();
  });
  const std::pair<const char*, CommandId> panelCommands[] = {
      {"e.copy", CommandId::Copy}, {"e.move", CommandId::Move}, {"e.delete", CommandId::Delete}};
  for (auto [word, id] : panelCommands)
    line.setProgramCommand(word, [this, id = id] { main_.panelKeys().trigger(id, active()); });
  line.setProgramCommand("e.extfiles", [main] { main->program().commands().run(CommandId::ExtFiles); });
}

}  // namespace tulm
