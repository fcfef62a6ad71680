// The keyboard of the two file panels: function keys, Ctrl shortcuts, selection keys, quick search,
// moving between the up row and the list, and typing into the command line.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <map>

#include "panels/panel_navigation.h"

class QKeyEvent;

namespace tulm {

class CommandLine;
class FilePanel;
class PanelPair;

class PanelKeys : public QObject {
  Q_OBJECT
 public:
  // The actions other parts of the program carry out; a missing one makes its key do nothing.
  // Names: "computer", "serialChat", "alarm", "clipboard", "programs", "extfiles", "networkChat",
  // "email", "options", "closeMain", and per panel "copy", "move", "delete", "makeFolder", "copyWaiting",
  // "moveWaiting", "paste", "emailFiles", "addImageExt", "addTextExt", "addMusicExt", "shellOpenFocused".
  using Action = std::function<void()>;
  using PanelAction = std::function<void(FilePanel&)>;

  PanelKeys(PanelPair& pair, PanelNavigation& navigation, QObject* parent = nullptr);

  void setAction(const QString& name, Action action) { actions_[name] = std::move(action); }
  // Runs a panel action for a panel as its key would (the command line's "e.copy" and the like).
  bool trigger(const QString& name, FilePanel& p) { return runFor(name, p); }
  void setPanelAction(const QString& name, PanelAction action) { panelActions_[name] = std::move(action); }
  // The command line that typing keys start.
  void setCommandLine(CommandLine* line) { commandLine_ = line; }
  // The keys that act everywhere (F1, F11, F12); returns whether it took the key.
  void setGlobalKeys(std::function<bool(QKeyEvent*)> keys) { globalKeys_ = std::move(keys); }
  // Restarts the timer that redraws the frame round the playing file.
  void setPlayingFrameTimer(std::function<void()> restart) { playingFrame_ = std::move(restart); }

  // Whether Alt was held at the last key press in a list (Enter and drag and drop read it).
  bool altPressed() const { return alt_pressed_; }

  void attach();

  // Ctrl+A / numpad *: select all, or drop the selection when everything is selected.
  void selectAll(FilePanel& p);
  // numpad /: drop a selection of two or more, else select every file and no folder.
  void selectFiles(FilePanel& p);
  // Alt + letter or digit.
  void quickSearch(FilePanel& p, QChar c);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool listKeyDown(FilePanel& p, QKeyEvent* e);
  bool listKeyUp(FilePanel& p, QKeyEvent* e);
  bool upRowKeyDown(FilePanel& p, QKeyEvent* e);
  bool sharedKeyDown(FilePanel& p, QKeyEvent* e, bool onUpRow);
  bool run(const QString& name);
  bool runFor(const QString& name, FilePanel& p);
  void typeIntoCommandLine(const QString& character);
  void dropSelection(FilePanel& p, bool keepFocused);
  void focusUpRow(FilePanel& p);
  void focusListRow(FilePanel& p, int row);
  void arriveByTab(FilePanel& p);

  PanelPair& pair_;
  PanelNavigation& navigation_;
  CommandLine* commandLine_ = nullptr;
  std::map<QString, Action> actions_;
  std::map<QString, PanelAction> panelActions_;
  std::function<bool(QKeyEvent*)> globalKeys_;
  std::function<void()> playingFrame_;
  bool alt_pressed_ = false;
};

}  // namespace tulm
