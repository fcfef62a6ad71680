// The windows beside the main window, created once at start in class-number order and kept for the run.
#pragma once

#include <QWidget>
#include <map>

namespace tulm {

class AutoOpenDialog;
class ConflictWindow;
class CopyWindow;
class CreateDirWindow;
class MainWindow;
class MessageWindow;

class WindowSet {
 public:
  explicit WindowSet(MainWindow& main);
  ~WindowSet();
  WindowSet(const WindowSet&) = delete;
  WindowSet& operator=(const WindowSet&) = delete;

  // The window of class TForm<n>, or nullptr when this build has none of that class.
  QWidget* window(int classNumber) const;

  MessageWindow& messages() const { return *messages_; }
  AutoOpenDialog& autoOpen() const { return *autoOpen_; }
  CopyWindow& copyWindow() const { return *copyWindow_; }
  ConflictWindow& conflictWindow() const { return *conflictWindow_; }
  CreateDirWindow& createDir() const { return *createDir_; }

 private:
  template <class W>
  W* add(int classNumber, W* w);

  std::map<int, QWidget*> windows_;
  MessageWindow* messages_ = nullptr;
  AutoOpenDialog* autoOpen_ = nullptr;
  CopyWindow* copyWindow_ = nullptr;
  ConflictWindow* conflictWindow_ = nullptr;
  CreateDirWindow* createDir_ = nullptr;
};

}  // namespace tulm
