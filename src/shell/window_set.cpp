#include "shell/window_set.h"

#include "shell/main_window.h"

namespace tulm {

WindowSet::WindowSet(MainWindow& main) {
  // Each window is added here, in the order of its class number.
  (void)main;
}

WindowSet::~WindowSet() {
  for (auto& [n, w] : windows_) delete w;
}

QWidget* WindowSet::window(int classNumber) const {
  auto it = windows_.find(classNumber);
  return it == windows_.end() ? nullptr : it->second;
}

}  // namespace tulm
