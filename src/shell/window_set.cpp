#include "shell/window_set.h"

#include "panels/conflict_window.h"
#include "panels/copy_window.h"
#include "panels/create_dir_window.h"
#include "panels/file_operation_requests.h"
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
  copyWindow_ = add(9, new CopyWindow(main.setup(), &main));
  conflictWindow_ = add(10, new ConflictWindow(main.setup(), &main));
  autoOpen_ = add(16, new AutoOpenDialog(&main));
  createDir_ = add(18, new CreateDirWindow(main.setup(), &main));
  copyWindow_->setConflictWindow(conflictWindow_);
  copyWindow_->setMessageWindow(messages_);
  copyWindow_->attachMainWindow(&main);
  auto* requests = new FileOperationRequests(main.panel(1), main.panel(2), *copyWindow_, *createDir_, copyWindow_);
  requests->connectMainWindow(main);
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
