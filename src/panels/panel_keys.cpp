#include "panels/panel_keys.h"

#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QScrollBar>

#include "core/settings_records.h"
#include "panels/command_line.h"
#include "panels/file_panel.h"
#include "panels/folder_list.h"
#include "panels/folder_model.h"
#include "panels/panel_key_rules.h"
#include "panels/panel_pair.h"
#include "ui/controls.h"

namespace tulm {
namespace {

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace

PanelKeys::PanelKeys(PanelPair& pair, PanelNavigation& navigation, QObject* parent)
    : QObject(parent), pair_(pair), navigation_(navigation) {
  setObjectName("panelKeys");
}

void PanelKeys::attach() {
  for (int side : {1, 2}) {
    FilePanel* p = pair_.panel(side);
    if (!p) continue;
    p->list()->installEventFilter(this);
    p->upRow()->installEventFilter(this);
  }
}

bool PanelKeys::run(CommandId id) { return commands_ && commands_->run(id); }

bool PanelKeys::runFor(CommandId id, FilePanel& p) { return commands_ && commands_->runForPanel(id, p.side()); }

bool PanelKeys::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) return false;
  for (int side : {1, 2}) {
    FilePanel* p = pair_.panel(side);
    if (!p) continue;
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == p->list()) {
      // While an item caption is edited in place the editor has the focus and every key, not the list.
      if (type == QEvent::ShortcutOverride) {
        // Tab, the selection keys and the function keys are ours, not the window's shortcuts.
        event->accept();
        return true;
      }
      return type == QEvent::KeyPress ? listKeyDown(*p, key) : listKeyUp(*p, key);
    }
    if (watched == p->upRow()) {
      if (type == QEvent::ShortcutOverride) {
        event->accept();
        return true;
      }
      if (type == QEvent::KeyPress) return upRowKeyDown(*p, key);
      // Every key released on the up row goes on to the keys that act everywhere.
      if (globalKeys_) globalKeys_(key);
      return true;
    }
  }
  return false;
}

void PanelKeys::typeIntoCommandLine(const QString& character) {
  if (commandLine_) commandLine_->startWith(character);
}

void PanelKeys::focusUpRow(FilePanel& p) {
  if (!p.upRowShown()) return;
  p.upRow()->setCurrentRow(0);
  p.upRow()->item(0)->setSelected(true);
  p.upRow()->setFocus();
}

void PanelKeys::focusListRow(FilePanel& p, int row) {
  p.upRow()->clearSelection();
  p.list()->setFocus();
  p.list()->selectRow(row);
}

void PanelKeys::dropSelection(FilePanel& p, bool keepFocused) {
  const int focused = p.list()->focusedRow();
  const int offset = p.list()->verticalScrollBar()->value();
  p.refresh();
  p.list()->selectRow(-1);
  if (keepFocused && focused >= 0 && focused < p.model()->rowCount()) {
    p.list()->selectRow(focused);
    p.list()->verticalScrollBar()->setValue(offset);
  }
}

void PanelKeys::selectAll(FilePanel& p) {
  const int count = p.model()->rowCount();
  if (count > 0 && p.list()->selectedRows().size() == count)
    dropSelection(p, true);
  else
    p.list()->selectAll();
}

void PanelKeys::selectFiles(FilePanel& p) {
  if (p.list()->selectedRows().size() >= 2) {
    dropSelection(p, true);
    return;
  }
  QItemSelection files;
  FolderModel* m = p.model();
  for (int row = 0; row < m->rowCount(); ++row)
    if (!m->item(row).folder) files.select(m->index(row, 0), m->index(row, FolderModel::kColumns - 1));
  p.list()->selectionModel()->select(files, QItemSelectionModel::ClearAndSelect);
}

void PanelKeys::quickSearch(FilePanel& p, QChar c) {
  FolderModel* m = p.model();
  QStringList captions;
  for (int row = 0; row < m->rowCount(); ++row) captions << m->item(row).name;
  const int found = quickSearchIndex(captions, p.list()->focusedRow(), c);
  if (found < 0) return;
  p.list()->selectRow(found);
  p.listClick();
}

// The keys that act alike in the list and on the up row.
bool PanelKeys::sharedKeyDown(FilePanel& p, QKeyEvent* e, bool onUpRow) {
  const Qt::KeyboardModifiers mods = e->modifiers();
  const bool ctrl = mods & Qt::ControlModifier;
  const int key = e->key();
  if (ctrl && key >= Qt::Key_F1 && key <= Qt::Key_F10) {
    static constexpr CommandId commands[] = {CommandId::Computer,    CommandId::AddImageExt, CommandId::AddTextExt,
                                             CommandId::AddMusicExt, CommandId::SerialChat,  CommandId::Alarm,
                                             CommandId::Clipboard,   CommandId::Programs,    CommandId::ExtFiles,
                                             CommandId::NetworkChat};
    const CommandId id = commands[key - Qt::Key_F1];
    const bool addsExtension =
        id == CommandId::AddImageExt || id == CommandId::AddTextExt || id == CommandId::AddMusicExt;
    // The extension keys need a focused item of the list.
    if (!addsExtension)
      run(id);
    else if (!onUpRow && p.list()->focusedRow() >= 0)
      runFor(id, p);
    return true;
  }
  if (ctrl && key == Qt::Key_V) {
    runFor(CommandId::Paste, p);
    return true;
  }
  // Shift+F6 renames where F6 moves: the new name is typed over the old one in the list.
  if (key == Qt::Key_F6 && (mods & Qt::ShiftModifier) && !ctrl && !onUpRow) {
    runFor(CommandId::RenameInPlace, p);
    return true;
  }
  static constexpr std::pair<int, CommandId> panelKeys[] = {{Qt::Key_F5, CommandId::Copy},
                                                            {Qt::Key_F6, CommandId::Move},
                                                            {Qt::Key_F8, CommandId::Delete},
                                                            {Qt::Key_Delete, CommandId::Delete},
                                                            {Qt::Key_F7, CommandId::MakeFolder}};
  for (auto [k, id] : panelKeys)
    if (key == k && !ctrl) {
      runFor(id, p);
      return true;
    }
  if (key == Qt::Key_F9 && !ctrl) return run(CommandId::Email), true;
  if (key == Qt::Key_F10 && !ctrl) return run(CommandId::Options), true;
  if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
    if (FilePanel* other = pair_.other(&p)) other->list()->setFocus(Qt::TabFocusReason);
    return true;
  }
  // On the up row the pad's * and / type too: there is no selection for them to change.
  const QString typed = typingCharacter(key, mods & ~Qt::ControlModifier);
  if (!typed.isEmpty()) {
    typeIntoCommandLine(typed);
    return true;
  }
  return false;
}

bool PanelKeys::listKeyDown(FilePanel& p, QKeyEvent* e) {
  pair_.setSortSwitch(p.index());
  const Qt::KeyboardModifiers mods = e->modifiers();
  alt_pressed_ = mods & Qt::AltModifier;
  const bool ctrl = mods & Qt::ControlModifier;
  const bool shift = mods & Qt::ShiftModifier;
  const bool keypad = mods & Qt::KeypadModifier;
  const int key = e->key();
  FolderList* list = p.list();

  if (ctrl && !alt_pressed_) {
    switch (key) {
      case Qt::Key_C:
        runFor(CommandId::CopyWaiting, p);
        return true;
      case Qt::Key_X:
        runFor(CommandId::MoveWaiting, p);
        return true;
      case Qt::Key_E:
        runFor(CommandId::EmailFiles, p);
        return true;
      case Qt::Key_A:
        selectAll(p);
        return true;
      default:
        break;
    }
  }
  if (keypad && key == Qt::Key_Asterisk) {
    selectAll(p);
    return true;
  }
  if (keypad && key == Qt::Key_Slash) {
    selectFiles(p);
    return true;
  }
  if (alt_pressed_) {
    if (key == Qt::Key_F4) {
      run(CommandId::CloseMain);
      return true;
    }
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
      quickSearch(p, QChar(key));
      return true;
    }
    if (isEnter(key)) return true;  // the desktop has no properties window to show here
  }
  // Ctrl with a function key is a shortcut of its own (the extension lists, the tool windows).
  if (ctrl && key >= Qt::Key_F1 && key <= Qt::Key_F10) return sharedKeyDown(p, e, false);
  switch (key) {
    case Qt::Key_Insert:
      if (!ctrl && !shift) list->toggleMarkAndMoveDown();
      return true;
    case Qt::Key_Escape:
      if (commandLine_) commandLine_->clear();
      pair_.restartDriveTimer();
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      pair_.restartDriveTimer();
      const int row = list->focusedRow();
      if (shift) {
        if (row >= 0) runFor(CommandId::ShellOpenFocused, p);
      } else if (!navigation_.hotTrack(p)) {
        navigation_.listDblClick(p);
      } else if (row >= 0) {
        if (p.model()->item(row).folder)
          navigation_.enterFolder(p, p.model()->filePath(row));
        else
          runFor(CommandId::ShellOpenFocused, p);
      }
      return true;
    }
    case Qt::Key_Backspace:
      if (p.upRowShown()) navigation_.goToParent(p);
      return true;
    case Qt::Key_Up:
    case Qt::Key_PageUp:
      if (p.upRowShown() && list->focusedRow() == 0 && list->selectionModel()->isRowSelected(0, {})) {
        if (list->selectedRows().size() > 1) p.refresh();
        list->selectRow(-1);
        focusUpRow(p);
        return true;
      }
      return false;
    case Qt::Key_Home:
      if (!shift && p.upRowShown()) {
        if (list->selectedRows().size() > 1) p.refresh();
        list->scrollToTop();
        list->selectRow(-1);
        focusUpRow(p);
        return true;
      }
      return false;
    case Qt::Key_F2:
      navigation_.listOpen(p, OpenAs::Image);
      return true;
    case Qt::Key_F3:
      navigation_.listOpen(p, OpenAs::Text);
      return true;
    case Qt::Key_F4:
      navigation_.listOpen(p, OpenAs::Music);
      return true;
    default:
      break;
  }
  if (sharedKeyDown(p, e, false)) return true;
  // Other characters are swallowed: the list does not search by typing, the command line does.
  return !e->text().isEmpty() && e->text()[0].isPrint();
}

bool PanelKeys::upRowKeyDown(FilePanel& p, QKeyEvent* e) {
  pair_.setSortSwitch(p.index());
  const Qt::KeyboardModifiers mods = e->modifiers();
  const int key = e->key();
  FolderList* list = p.list();
  const int count = p.model()->rowCount();
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      pair_.restartDriveTimer();
      navigation_.goToParent(p);
      return true;
    case Qt::Key_Backspace:
      navigation_.goToParent(p);
      return true;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
    case Qt::Key_End:
      if (count > 0) {
        if (list->selectedRows().size() > 1) p.refresh();
        focusListRow(p, key == Qt::Key_End ? count - 1 : 0);
        if (key == Qt::Key_End) {
          list->scrollTo(p.model()->index(count - 1, 0));
          if (mods & Qt::ShiftModifier) list->selectAll();
        }
      }
      return true;
    default:
      return sharedKeyDown(p, e, true);
  }
}

void PanelKeys::arriveByTab(FilePanel& p) {
  pair_.setSortSwitch(pair_.other(&p) ? pair_.other(&p)->index() : p.index());
  pair_.setActivePanel(p.index());
  pair_.setheader();
  p.showRememberedFolder();
  if (FilePanel* other = pair_.other(&p)) other->upRow()->clearSelection();
  if (p.list()->selectedRows().isEmpty()) {
    if (p.upRowShown()) focusUpRow(p);
  } else {
    p.upRow()->clearSelection();
    if (p.model()->rowCount() > 0) p.list()->setFocus();
  }
}

bool PanelKeys::listKeyUp(FilePanel& p, QKeyEvent* e) {
  if (commandLine_) commandLine_->hidePickList();
  switch (e->key()) {
    case Qt::Key_Space:
      pair_.restartDriveTimer();
      navigation_.listOpen(p);
      break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      // The release of a Tab lands where its press moved the focus: from the other panel or from any
      // other control, the focus arrived in this list.
      arriveByTab(p);
      break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Up:
    case Qt::Key_Down:
      if (navigation_.hotTrack(p))
        navigation_.listOpen(p);
      else if (playingFrame_)
        playingFrame_();
      break;
    case Qt::Key_F1:
    case Qt::Key_F11:
    case Qt::Key_F12:
      if (globalKeys_) globalKeys_(e);
      break;
    default:
      break;
  }
  return true;
}

}  // namespace tulm
