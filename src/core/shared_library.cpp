// Run-time loading of shared libraries through the dynamic loader.
#include "core/shared_library.h"

#include <dlfcn.h>

namespace tulm {

OpenedLibrary openSharedLibrary(const char* file) {
  OpenedLibrary opened;
  // Every function is bound now, so that a broken installation fails here and not in the middle of a command;
  // the library's names stay out of the global scope, where they could stand in for another library's.
  opened.handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (!opened.handle) {
    const char* reason = dlerror();
    opened.error = reason ? QString::fromLocal8Bit(reason) : QStringLiteral("not found");
  }
  return opened;
}

QByteArray libraryFile(const char* variable, const char* usual) {
  const QByteArray named = qgetenv(variable);
  return named.isEmpty() ? QByteArray(usual) : named;
}

void* findLibraryFunction(void* handle, const char* name, QStringList& missing) {
  void* address = dlsym(handle, name);
  if (!address) missing.append(QString::fromLatin1(name));
  return address;
}

QString libraryLoadError(const QString& what, const char* file, const QString& reason) {
  return QStringLiteral("Cannot load %1 (%2): %3").arg(what, QString::fromLatin1(file), reason);
}

}  // namespace tulm
