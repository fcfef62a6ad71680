// The windows beside the main window, created once at start in class-number order and kept for the run.
#pragma once

#include <QWidget>
#include <map>

namespace tulm {

class MainWindow;

class WindowSet {
 public:
  explicit WindowSet(MainWindow& main);
  ~WindowSet();
  // The window of class TForm<n>, or nullptr when this build has none of that class.
  QWidget* window(int classNumber) const;

 private:
  std::map<int, QWidget*> windows_;
};

}  // namespace tulm
