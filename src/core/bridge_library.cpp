// Finding and opening the program's bridges to the Qt modules it loads on first use.
#include "core/bridge_library.h"

#include <QFile>

#include "core/program_folder.h"
#include "core/shared_library.h"

namespace tulm {

QString bridgeFolder() {
  const QString named = qEnvironmentVariable("TULM_BRIDGE_DIR");
  return named.isEmpty() ? shippedFolder() + "/lib" : named;
}

void* openBridge(const QString& what, const char* file, const char* factory, int version, QString* error) {
  const QByteArray path = QFile::encodeName(bridgeFolder() + "/" + QLatin1String(file));
  const OpenedLibrary opened = openSharedLibrary(path.constData());
  if (!opened.handle) {
    if (error) *error = libraryLoadError(what, path.constData(), opened.error);
    return nullptr;
  }
  QStringList missing;
  auto make = reinterpret_cast<void* (*)(int)>(findLibraryFunction(opened.handle, factory, missing));
  if (!make) {
    if (error) *error = libraryLoadError(what, path.constData(), "no " + missing.join(", "));
    return nullptr;
  }
  void* made = make(version);
  // A bridge left from another build: its interface may not be the one this program calls.
  if (!made && error) *error = libraryLoadError(what, path.constData(), QStringLiteral("another version"));
  return made;
}

}  // namespace tulm
