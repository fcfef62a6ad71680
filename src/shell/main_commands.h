// What the command line's commands do to the main window and its panels.
#pragma once

#include "panels/command_line.h"

namespace tulm {

class FilePanel;
class MainWindow;
class PanelNavigation;
class PanelPair;

class MainCommands : public CommandActions {
 public:
  MainCommands(MainWindow& main, PanelPair& pair, PanelNavigation& navigation);

  void commandLineTouched() override;
  bool windowShown() const override;
  void changeDrive(const QString& twoCharacters) override;
  void openAddress(const QString& address) override;
  void goToDriveRoot() override;
  void goToParent() override;
  void enterFolder(const QString& name) override;
  void removeEntry(const QString& nameOrFullPath) override;
  void makeFolder(const QString& nameOrFullPath) override;
  void openOrRun(const QString& text) override;
  void focusActivePanel() override;

  // The "e." commands whose targets the main window holds.
  void registerProgramCommands(CommandLine& line);

 private:
  FilePanel& active() const;

  MainWindow& main_;
  PanelPair& pair_;
  PanelNavigation& navigation_;
};

}  // namespace tulm
