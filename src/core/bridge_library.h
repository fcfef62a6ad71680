// The program's own small libraries that stand between it and the Qt modules only some windows need (network,
// serial ports, printing, OpenGL): the first window that needs one opens it, so a start never loads the module.
#pragma once

#include <QString>
#include <optional>
#include <string_view>

#include "core/shared_library.h"

namespace tulm {

// What names a bridge: the words its errors use for it, its file, its factory and the version of its interface.
struct BridgeName {
  const char* what;
  const char* file;
  const char* factory;
  int version;
};

// Where they are: the folder TULM_BRIDGE_DIR names (a build's tests and benchmarks), else lib/ in the shipped
// folder, beside data/. They are never copied into a user's program folder: they belong to this executable.
QString bridgeFolder();

// Opens <bridgeFolder()>/<file> and asks its factory, an extern "C" function void* factory(int version), for the
// interface of that version. nullptr and "Cannot load <what> (<path>): <reason>" when it cannot.
void* openBridge(const QString& what, const char* file, const char* factory, int version, QString* error);

// The interface of a bridge, opened on the first call, once per process; it stays for the process's life.
// Interface::kBridge names it.
template <class Interface>
Interface* bridge(QString* error = nullptr) {
  static OpenedOnce<Interface*> opened;
  Interface* const* made = opened.get(error, [](std::optional<Interface*>& made, QString& failure) {
    constexpr BridgeName name = Interface::kBridge;
    if (void* given = openBridge(QString::fromLatin1(name.what), name.file, name.factory, name.version, &failure))
      made = static_cast<Interface*>(given);
  });
  return made ? *made : nullptr;
}

}  // namespace tulm

// In a bridge: its factory, the one symbol the program looks up in it, handing out the one Implementation of
// Interface to a program that asks for this version of it.
#define TULM_BRIDGE_FACTORY(name, Interface, Implementation)                                 \
  static_assert(std::string_view(#name) == std::string_view(Interface::kBridge.factory));    \
  extern "C" __attribute__((visibility("default"))) void* name(int version) {                \
    static Implementation made;                                                              \
    return version == Interface::kBridge.version ? static_cast<Interface*>(&made) : nullptr; \
  }
