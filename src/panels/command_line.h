// The command line under the panels: its keys, history, "e." pick list and label, running what is typed.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <map>

#include "panels/command_rules.h"

class QComboBox;
class QKeyEvent;
class QLabel;
class QListWidget;
class QWidget;

namespace tulm {

// What a command does to the rest of the program; the main window carries these out.
class CommandActions {
 public:
  virtual ~CommandActions() = default;
  // Called first on every key release: the sort switch follows the active panel.
  virtual void commandLineTouched() {}
  virtual bool windowShown() const = 0;
  virtual void changeDrive(const QString& twoCharacters) = 0;
  virtual void openAddress(const QString& address) = 0;
  virtual void goToDriveRoot() = 0;
  virtual void goToParent() = 0;
  virtual void enterFolder(const QString& name) = 0;
  virtual void removeEntry(const QString& nameOrFullPath) = 0;
  virtual void makeFolder(const QString& nameOrFullPath) = 0;
  virtual void openOrRun(const QString& text) = 0;
  // Up or Down released in an empty line: the focus goes back to the active panel.
  virtual void focusActivePanel() = 0;
};

class CommandLine : public QObject {
  Q_OBJECT
 public:
  CommandLine(QComboBox* comand, QLabel* comandLabel, QListWidget* menubox, QWidget* bottom, CommandActions& actions,
              QObject* parent = nullptr);

  // The "e." commands; each part of the program registers the commands it carries out.
  void setProgramCommand(const QString& command, std::function<void()> action);
  bool hasProgramCommand(const QString& command) const { return programCommands_.count(command) != 0; }

  // Runs a command as if it had been typed and Enter released.
  void run(const QString& text);
  // The typing keys of the panels start the command line with one character, caret after it.
  void startWith(const QString& character);
  // Empties the line (Esc in a panel).
  void clear();
  // A click or key in a panel puts the "e." pick list away.
  void hidePickList();
  // The label shows the active folder; its tool tip the same.
  void showFolder(const QString& folder);

  void comandKeyUp(QKeyEvent* e);
  void menuboxKeyUp(QKeyEvent* e);
  void menuboxDblClick();
  void comand_labelDblClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showPickList();
  void takePickListItem();
  void placeLabel();

  QComboBox* comand_;
  QLabel* label_;
  QListWidget* menubox_;
  QWidget* bottom_;
  CommandActions& actions_;
  std::map<QString, std::function<void()>> programCommands_;
};

}  // namespace tulm
