// What the two file panels share: the active panel, the sort switch, the drives, and the timers that
// watch and refresh both panels.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "panels/drive_list.h"

class QTimer;

namespace tulm {

class FilePanel;
class Gate;

class PanelPair : public QObject {
  Q_OBJECT
 public:
  // The owner (the main window) makes the pair before its two panels and gives it to both.
  explicit PanelPair(QObject* owner);
  ~PanelPair() override;

  FilePanel* panel(int side) const { return side == 1 ? left_ : side == 2 ? right_ : nullptr; }
  FilePanel* other(const FilePanel* p) const;

  // 0 the left panel is active, 1 the right one.
  int activePanel() const { return activePanel_; }
  // Makes a panel active (0 left, 1 right) and colours the path bars.
  void setActivePanel(int index);
  // Which panel's handler acted last (0 left, 1 right); the panels' other users set it before they act.
  int sortSwitch() const { return sortSwitch_; }
  void setSortSwitch(int index) { sortSwitch_ = index; }

  // Colours the two path bars: the active one in the active colours, unless it already has them.
  void setheader();

  // Applies the settings record to both panels' controls, colours the path bars and sets up both sort bars
  // and listings (right, then left).
  void applySetup();

  // The main window's timers: t_lised (250 ms), t_update (3000 ms) and the one-shot t_drive_size (3000 ms).
  // Connects them to the handlers below; a click in a list then restarts t_drive_size.
  void attachTimers(QTimer* lised, QTimer* update, QTimer* driveSize);
  // Folder watcher of both panels, right then left.
  void t_lisedTimer();
  // Periodic re-reading of both panels, left then right; skipped while the copy window is shown.
  void t_updateTimer();
  // Both panels read their folders anew, each keeping its selected item: after an operation of ours, so its
  // result shows at once rather than at the next refresh.
  void refreshPanels();
  // Stops t_drive_size and shows both free-space fields.
  void t_drive_sizeTimer();
  // Shows both free-space fields (main window activation, after an open).
  void showDriveSizes();
  // Restarts t_drive_size, when it is attached.
  void restartDriveTimer();

  // The volumes and their drive letters as last read.
  const QList<platform::Volume>& volumes() const { return volumes_; }
  const QList<Drive>& drives() const { return drives_; }
  // Reads the mounted volumes on a worker. They are new when this returns, unless a volume did not answer
  // in time: then the lists stay as they were and drivesChanged tells when the answer came.
  void readDrives();
  // Whether path is the root of a drive (or the network list), where a panel has no up row.
  bool isDriveRoot(const QString& path) const;
  // Whether path lies on a network volume or is the network list.
  bool onNetwork(const QString& path) const;

  // The Copy window, once it exists: while it is up the refresh leaves the panels alone.
  void setCopyWindow(QWidget* copyWindow) { copyWindow_ = copyWindow; }
  bool copyWindowVisible() const { return copyWindow_ && copyWindow_->isVisible(); }

 signals:
  // A click in a list of side 1 or 2 (also when other handlers move the selection through it).
  void listClicked(int side);
  // The volumes changed after a reading that answered late.
  void drivesChanged();
  // A panel was sent to a folder it may not read and stayed where it was; message is for the user.
  void folderRefused(const QString& message);

 private:
  friend class FilePanel;
  void add(FilePanel* p);

  FilePanel* left_ = nullptr;
  FilePanel* right_ = nullptr;
  int activePanel_ = 0;
  int sortSwitch_ = 0;
  QList<platform::Volume> volumes_;
  QList<Drive> drives_;
  std::shared_ptr<Gate> gate_;
  bool drivesPending_ = false;
  bool inReadDrives_ = false;
  QPointer<QTimer> update_;
  QPointer<QWidget> copyWindow_;
  QPointer<QTimer> driveSize_;
};

}  // namespace tulm
