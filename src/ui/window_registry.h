// The windows beside the main window by class number: modules register how to make theirs, the program makes
// them all once at start in class-number order, and they live for the whole run. The start shows the main window
// first and makes the others right after its first paint, so the user sees the window without waiting for
// twenty dialogs nobody has opened yet; whatever asks for one of them before then has them all made at once.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace tulm {

class WindowRegistry {
 public:
  WindowRegistry();
  ~WindowRegistry();
  WindowRegistry(const WindowRegistry&) = delete;
  WindowRegistry& operator=(const WindowRegistry&) = delete;

  // Makes the window with the main window as its Qt parent. The parent is the window's one owner, and makes the
  // window manager keep it above the main window.
  using Factory = std::function<QWidget*(QWidget& mainWindow)>;

  // A module's window of class TForm<classNumber>; registered once per class.
  void add(int classNumber, Factory make);
  // Runs once every window exists: what ties a module's windows to each other or to the main window.
  void whenCreated(std::function<void()> connect) { afterCreation_.push_back(std::move(connect)); }

  // Makes every registered window in class-number order (those made ahead are kept), then runs the whenCreated
  // steps in their order. Once only.
  void createAll(QWidget& mainWindow);
  // As createAll, but on the turn of the event loop after the main window's first paint; a window that has not
  // painted within a second (started minimised, never shown) has them made then. Until they are made, asking for
  // any of them (window, get) makes them all at once.
  void createAfterFirstPaint(QWidget& mainWindow);
  // Makes one window ahead of the others, for what the main window's first paint needs (the viewer reads the
  // auto-open lists); its wiring still runs with everyone's in createAll.
  QWidget* createAhead(int classNumber, QWidget& mainWindow);
  // True once createAll has run (or is running).
  bool created() const { return created_; }

  // The window of class TForm<n>; null when no module registered that class, or while the start is still
  // building the main window (then only the windows made ahead are there).
  QWidget* window(int classNumber);
  template <class W>
  W* get(int classNumber) {
    return qobject_cast<W*>(window(classNumber));
  }
  // The class numbers of the windows made, in class-number order.
  std::vector<int> classNumbers() const;

 private:
  QWidget* make(int classNumber, QWidget& mainWindow);

  std::map<int, Factory> factories_;
  std::map<int, QPointer<QWidget>> windows_;
  std::vector<std::function<void()>> afterCreation_;
  bool created_ = false;
  // The main window whose first paint is awaited, and what watches for it.
  QPointer<QWidget> pendingMain_;
  std::unique_ptr<QObject> paintWatch_;
};

}  // namespace tulm
