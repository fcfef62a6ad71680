// The windows beside the main window by class number.
#include "ui/window_registry.h"

#include <QtGlobal>

namespace tulm {

void WindowRegistry::add(int classNumber, Factory make) {
  Q_ASSERT_X(!factories_.count(classNumber), "WindowRegistry::add", "a window class registered twice");
  Q_ASSERT_X(!created_, "WindowRegistry::add", "a window registered after the windows were made");
  factories_[classNumber] = std::move(make);
}

void WindowRegistry::createAll(QWidget& mainWindow) {
  if (created_) return;
  created_ = true;
  for (auto& [number, make] : factories_) {
    QWidget* w = make(mainWindow);
    Q_ASSERT_X(w && w->parent() == &mainWindow, "WindowRegistry::createAll", "a window not owned by the main window");
    windows_[number] = w;
  }
  for (auto& connect : afterCreation_) connect();
  afterCreation_.clear();
}

QWidget* WindowRegistry::window(int classNumber) const {
  auto it = windows_.find(classNumber);
  return it == windows_.end() ? nullptr : it->second.data();
}

std::vector<int> WindowRegistry::classNumbers() const {
  std::vector<int> out;
  for (const auto& entry : windows_) out.push_back(entry.first);
  return out;
}

}  // namespace tulm
