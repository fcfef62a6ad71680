#include "core/program_folder.h"

#include <QCoreApplication>
#include <QDir>

namespace tulm {

QString programFolder() {
  const QString home = qEnvironmentVariable("TULM_HOME");
  if (!home.isEmpty()) return QDir::cleanPath(QDir(home).absolutePath());
  return QDir::cleanPath(QCoreApplication::applicationDirPath());
}

QString programPath(const QString& relative) { return programFolder() + "/" + relative; }

}  // namespace tulm
