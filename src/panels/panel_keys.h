// The keyboard of the two file panels: function keys, Ctrl shortcuts, selection keys, quick search,
// moving between the up row and the list, and typing into the command line.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <map>

#include "panels/panel_navigation.h"
#include "ui/command_registry.h"

class QKeyEvent;

namespace tulm {

class CommandLine;
class FilePanel;
class PanelPair;

class PanelKeys : public QObject {
  Q_OBJECT
 public:
  PanelKeys(PanelPair& pair, PanelNavigation& navigation, QObject* parent = nullptr);

  // The program's commands the keys run; other parts of the program register what they carry out, and a
  // command nobody registered makes its key do nothing. Not owned; none until the program gives it.
  void setCommands(const CommandRegistry* commands) { commands_ = commands; }
  // Runs a panel command for a panel as its key would (the command line's "e.copy" and the like).
  bool trigger(CommandId id, FilePanel& p) { return runFor(id, p); }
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
  bool run(CommandId id);
  bool runFor(CommandId id, FilePanel& p);
  void typeIntoCommandLine(const QString& character);
  void dropSelection(FilePanel& p, bool keepFocused);
  void focusUpRow(FilePanel& p);
  void focusListRow(FilePanel& p, int row);
  void arriveByTab(FilePanel& p);

  PanelPair& pair_;
  PanelNavigation& navigation_;
  CommandLine* commandLine_ = nullptr;
  const CommandRegistry* commands_ = nullptr;
  std::function<bool(QKeyEvent*)> globalKeys_;
  std::function<void()> playingFrame_;
  bool alt_pressed_ = false;
};

}  // namespace tulm
