// The windows beside the main window by class number: modules register how to make theirs, the program makes
// them all once at start in class-number order, and they live for the whole run.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

namespace tulm {

class WindowRegistry {
 public:
  // Makes the window with the main window as its Qt parent. The parent is the window's one owner, and makes the
  // window manager keep it above the main window.
  using Factory = std::function<QWidget*(QWidget& mainWindow)>;

  // A module's window of class TForm<classNumber>; registered once per class.
  void add(int classNumber, Factory make);
  // Runs once every window exists: what ties a module's windows to each other or to the main window.
  void whenCreated(std::function<void()> connect) { afterCreation_.push_back(std::move(connect)); }

  // Makes every registered window in class-number order, then runs the whenCreated steps in their order.
  void createAll(QWidget& mainWindow);

  // The window of class TForm<n>; null when no module registered that class or before createAll.
  QWidget* window(int classNumber) const;
  template <class W>
  W* get(int classNumber) const {
    return qobject_cast<W*>(window(classNumber));
  }
  // The class numbers in creation order.
  std::vector<int> classNumbers() const;

 private:
  std::map<int, Factory> factories_;
  std::map<int, QPointer<QWidget>> windows_;
  std::vector<std::function<void()>> afterCreation_;
  bool created_ = false;
};

}  // namespace tulm
