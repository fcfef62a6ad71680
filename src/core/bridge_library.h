// The program's own small libraries that stand between it and the Qt modules only some windows need (network,
// serial ports, printing, OpenGL): the first window that needs one opens it, so a start never loads the module.
#pragma once

#include <QString>
#include <mutex>

namespace tulm {

// Where they are: the folder TULM_BRIDGE_DIR names (a build's tests and benchmarks), else lib/ in the shipped
// folder, beside data/. They are never copied into a user's program folder: they belong to this executable.
QString bridgeFolder();

// Opens <bridgeFolder()>/<file> and asks its factory, an extern "C" function void* factory(int version), for the
// interface of that version. nullptr and "Cannot load <what> (<path>): <reason>" when it cannot.
void* openBridge(const QString& what, const char* file, const char* factory, int version, QString* error);

// The interface of a bridge, opened on the first call, once per process; it stays for the process's life.
// Interface names its file, factory and version (kWhat, kFile, kFactory, kVersion).
template <class Interface>
Interface* bridge(QString* error = nullptr) {
  static std::once_flag once;
  static Interface* made = nullptr;
  static QString failure;
  std::call_once(once, [] {
    made = static_cast<Interface*>(openBridge(QString::fromLatin1(Interface::kWhat), Interface::kFile,
                                              Interface::kFactory, Interface::kVersion, &failure));
  });
  if (!made && error) *error = failure;
  return made;
}

}  // namespace tulm

// The factory a bridge exports; the one symbol the program looks up in it.
#define TULM_BRIDGE_FACTORY(name) extern "C" __attribute__((visibility("default"))) void* name(int version)
