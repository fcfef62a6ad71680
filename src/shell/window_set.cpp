#include "shell/window_set.h"

#include "shell/main_window.h"
#include "shell/message_window.h"
#include "viewers/auto_open_dialog.h"

namespace tulm {

template <class W>
W* WindowSet::add(int classNumber, W* w) {
  windows_[classNumber] = w;
  return w;
}

WindowSet::WindowSet(MainWindow& main) {
  // In the order of the class numbers; each exists for the whole run and is only shown and hidden.
  messages_ = add(2, new MessageWindow(main.setup(), &main));
  autoOpen_ = add(16, new AutoOpenDialog(&main));
  main.setWindows(this);
}

WindowSet::~WindowSet() {
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) delete it->second;
}

QWidget* WindowSet::window(int classNumber) const {
  auto it = windows_.find(classNumber);
  return it == windows_.end() ? nullptr : it->second;
}

}  // namespace tulm
