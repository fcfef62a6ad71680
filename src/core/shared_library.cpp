// Run-time loading of shared libraries through the dynamic loader.
#include "core/shared_library.h"

#include <dlfcn.h>

namespace tulm {

OpenedLibrary openSharedLibrary(const char* file) {
  OpenedLibrary opened;
  // Functions are bound on their first call, as they would be had the program been linked with the library:
  // binding all of libmpv's dependencies at once costs the first clip a quarter more. The library's names stay
  // out of the global scope, where they could stand in for another library's.
  opened.handle = dlopen(file, RTLD_LAZY | RTLD_LOCAL);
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
