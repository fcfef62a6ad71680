// The requests of the two file panels for the file-operation windows: F5, F6, F8 / Delete, Ctrl+C, Ctrl+X,
// Ctrl+V and F7 by panel side, and dragging entries from one panel's list onto the other (Alt held moves).
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>

class QKeyEvent;
class QWidget;

namespace tulm {

class CopyWindow;
class CreateDirWindow;
class FilePanel;
class CommandRegistry;

class FileOperationRequests : public QObject {
  Q_OBJECT
 public:
  // Both panels (side 1 left, 2 right) and the two windows; the object lives as long as the windows.
  FileOperationRequests(FilePanel& left, FilePanel& right, CopyWindow& copyWindow, CreateDirWindow& createDir,
                        QObject* parent = nullptr);

  // The panel commands these requests carry out: copy, move, delete, make folder, copy and move waiting, paste.
  void registerCommands(CommandRegistry& commands);
  // The command line's RM / DEL: delete exactly this entry with the current delete mode, without the window.
  void removeEntry(const QString& path);
  // MD: a full path empties the base folder; a name goes into the panel's folder; the name stays in the edit.
  int makeFolderNamed(int side, const QString& nameOrFullPath);

  // Whether Alt was held at the last key press in a panel (alt_pressed); without it the drop's own
  // keyboard state decides.
  void setAltPressed(std::function<bool()> altPressed) { altPressed_ = std::move(altPressed); }

  // Each acts on the panel of this side with the other panel as the partner; false when the Copy window is busy.
  bool copyFrom(int side);       // F5
  bool moveFrom(int side);       // F6
  bool deleteFrom(int side);     // F8, Delete
  bool holdCopy(int side);       // Ctrl+C
  bool holdMove(int side);       // Ctrl+X
  bool pasteInto(int side);      // Ctrl+V
  int createFolderIn(int side);  // F7: 1 when a folder was made
  // The same by key, for a panel's key handler: true when the key was one of these and was handled.
  bool handleKey(int side, const QKeyEvent* key);

  // A drop of entries dragged from the panel fromSide onto the other one (what the drag and drop below does).
  bool dropOnto(int fromSide, bool altPressed);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  FilePanel& panel(int side) const { return side == 1 ? left_ : right_; }
  FilePanel& other(int side) const { return side == 1 ? right_ : left_; }
  int sideOfViewport(QObject* o) const;
  void startDrag(int side);

  FilePanel& left_;
  FilePanel& right_;
  CopyWindow& copy_;
  CreateDirWindow& createDir_;
  std::function<bool()> altPressed_;
  QPoint pressPos_;
  int pressSide_ = 0;
};

}  // namespace tulm
