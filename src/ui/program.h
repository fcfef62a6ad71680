// What a module sees of the running program when it installs itself: the records, the registries of windows,
// commands and themed parts, the main window, and the few shared objects other modules provide by type.
#pragma once

#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <vector>

#include "core/settings_records.h"
#include "ui/command_registry.h"
#include "ui/themed_parts.h"
#include "ui/window_registry.h"

namespace tulm {

class Program {
 public:
  Program() = default;
  ~Program() { releaseParts(); }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // The settings records every window reads; the main window loads them at its start.
  SetupRecord& setup() { return setup_; }
  LangRecord& lang() { return lang_; }
  PanelsRecord& panels() { return panels_; }

  // The main window, once it exists (it says so itself); the owner of every other window.
  QWidget* mainWindow() const { return mainWindow_; }
  void setMainWindow(QWidget* main) { mainWindow_ = main; }

  WindowRegistry& windows() { return windows_; }
  CommandRegistry& commands() { return commands_; }
  ThemedParts& themes() { return themes_; }

  // A shared object by its type (the panel pair, the viewer engine): the module that owns it provides it, the
  // modules installed after it use it. Not an owner.
  template <class T>
  void provide(T& object) {
    shared_[std::type_index(typeid(T))] = &object;
  }
  template <class T>
  T* find() const {
    auto it = shared_.find(std::type_index(typeid(T)));
    return it == shared_.end() ? nullptr : static_cast<T*>(it->second);
  }
  // A module's object that is no window (a controller, an engine): kept until releaseParts, which the program
  // runs before the main window goes, newest first, so no controller outlives the widgets it watches.
  template <class T>
  T& keep(std::unique_ptr<T> part) {
    T& object = *part;
    parts_.push_back(std::shared_ptr<void>(std::move(part)));
    return object;
  }
  void releaseParts() {
    while (!parts_.empty()) parts_.pop_back();
    shared_.clear();
  }

  // As find, for what a module cannot do without: a missing one is a fault of the start-up order.
  template <class T>
  T& need() const {
    T* object = find<T>();
    if (!object) throw std::logic_error(std::string("a module needs a part installed before it: ") + typeid(T).name());
    return *object;
  }

 private:
  SetupRecord setup_{};
  LangRecord lang_{};
  PanelsRecord panels_{};
  QPointer<QWidget> mainWindow_;
  std::vector<std::shared_ptr<void>> parts_;
  WindowRegistry windows_;
  CommandRegistry commands_;
  ThemedParts themes_;
  std::map<std::type_index, void*> shared_;
};

}  // namespace tulm
