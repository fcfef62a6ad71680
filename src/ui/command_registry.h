// The program's commands by typed id: what the panel keys, the command line and the menus run, registered by
// the module that carries each one out.
#pragma once

#include <QString>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace tulm {

// Every command another part of the program may run. A key or menu entry names one of these; the module that
// owns the work registers it. A command nobody registered does nothing.
enum class CommandId {
  // Program-wide.
  Computer,     // Ctrl+F1: the system commands
  SerialChat,   // Ctrl+F5
  Alarm,        // Ctrl+F6
  Clipboard,    // Ctrl+F7: the clipboard's content in the viewer
  Programs,     // Ctrl+F8: the program manager
  ExtFiles,     // Ctrl+F9: the Auto-open Files dialog
  NetworkChat,  // Ctrl+F10
  Email,        // F9
  Feedback,     // "FeedBack" of the main menu: a message to the makers
  Options,      // F10
  CloseMain,    // Alt+F4 in a panel
  LogOff,       // main menu "Log Off User"
  Restart,      // main menu "Restart Windows"
  ShutDown,     // main menu "Exit Windows"
  Update,       // main menu "Update Veruduved": the update check on demand
  AutoUpdate,   // the main window's t_web: the update check at start
  About,        // main menu "About", a click on the title label
  // The tray menu's "Player" entries.
  PlayerPlayList,   // "Play List": the play list's entries
  PlayerBegin,      // "() Begin"
  PlayerPrevious,   // "< Previous"
  PlayerPausePlay,  // "|| Pause/Play"
  PlayerNext,       // "> Next"
  PlayerRehost,     // the main window took its new border (F12): the player is made anew in `video`
  // For one panel (the side is passed).
  Copy,              // F5
  Move,              // F6
  Delete,            // F8, Del
  MakeFolder,        // F7
  CopyWaiting,       // Ctrl+C
  MoveWaiting,       // Ctrl+X
  Paste,             // Ctrl+V
  EmailFiles,        // Ctrl+E: the selected files as attachments
  AddImageExt,       // Ctrl+F2: the focused file's extension to the image list
  AddTextExt,        // Ctrl+F3
  AddMusicExt,       // Ctrl+F4
  ShellOpenFocused,  // Alt+Enter / shell open of the focused entry
  RenameInPlace,     // Shift+F6: edit the focused item's name in the list
};

class CommandRegistry {
 public:
  using Action = std::function<void()>;
  using PanelAction = std::function<void(int side)>;

  // One owner per command: registering again replaces the earlier action.
  void add(CommandId id, Action action) { actions_[id] = std::move(action); }
  void addForPanel(CommandId id, PanelAction action) { panelActions_[id] = std::move(action); }
  bool has(CommandId id) const { return actions_.count(id) != 0 || panelActions_.count(id) != 0; }

  // Runs the command; false when no module registered it.
  bool run(CommandId id) const;
  bool runForPanel(CommandId id, int side) const;
  // Runs once, before the first command runs or a submenu's entries are asked for: the start makes the windows
  // that still wait for the main window's first paint, whose modules register most commands.
  void setBeforeFirstUse(Action prepare) { beforeFirstUse_ = std::move(prepare); }

  // The "e." words of the command line, each with what it does; the command line reads them when it starts.
  void addLineCommand(const QString& word, Action action) { lineCommands_.push_back({word, std::move(action)}); }
  struct LineCommand {
    QString word;
    Action action;
  };
  const std::vector<LineCommand>& lineCommands() const { return lineCommands_; }

  // A submenu whose entries a module keeps (the program list under "Open File Or Program"): the menu that
  // shows it asks for the entries each time before it opens.
  struct MenuEntry {
    QString caption;
    QString hint;
    Action action;
    bool bold = false;  // drawn bold: the current one
  };
  using MenuEntries = std::function<std::vector<MenuEntry>()>;
  void setMenuEntries(CommandId id, MenuEntries entries) { menuEntries_[id] = std::move(entries); }
  std::vector<MenuEntry> menuEntries(CommandId id) const {
    prepare();
    auto it = menuEntries_.find(id);
    return it == menuEntries_.end() ? std::vector<MenuEntry>{} : it->second();
  }

 private:
  std::map<CommandId, Action> actions_;
  std::map<CommandId, PanelAction> panelActions_;
  std::vector<LineCommand> lineCommands_;
  std::map<CommandId, MenuEntries> menuEntries_;
  void prepare() const {
    if (Action once = std::exchange(beforeFirstUse_, nullptr)) once();
  }
  mutable Action beforeFirstUse_;
};

}  // namespace tulm
