#include "core/program_folder.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace tulm {

namespace {

const char* const kShippedFolders[] = {"data", "Skins", "Language"};
// Not the user's: an upgrade brings new ones, so a copy in the user's folder follows the shipped file.
const char* const kProgramFiles[] = {"data/image.dll", "data/ver.ver", "data/help.htm"};

bool writable(const QString& folder) { return ::access(QFile::encodeName(folder).constData(), W_OK) == 0; }

bool sameBytes(const QString& a, const QString& b) {
  QFile fa(a), fb(b);
  if (fa.size() != fb.size() || !fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly)) return false;
  while (!fa.atEnd())
    if (fa.read(1 << 16) != fb.read(1 << 16)) return false;
  return true;
}

// Copies through a temporary name, so a start that is cut short never leaves half a file under the real one.
bool copyFile(const QString& from, const QString& to) {
  const QString part = to + ".part";
  QFile::remove(part);
  if (!QFile::copy(from, part)) return false;
  QFile::setPermissions(part, QFile::permissions(from) | QFileDevice::WriteOwner);
  QFile::remove(to);
  return QFile::rename(part, to);
}

QString dataHome() {
  const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
  if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg)) return xdg;
  return QDir::homePath() + "/.local/share";
}

}  // namespace

QString shippedFolderOf(const QString& executableFolder) {
  const QString folder = QDir::cleanPath(executableFolder);
  const QFileInfo info(folder);
  if (info.fileName() == "bin" && !QFileInfo(folder + "/data").isDir() && QFileInfo(folder + "/../data").isDir())
    return QDir::cleanPath(folder + "/..");
  return folder;
}

QString shippedFolder() { return shippedFolderOf(QCoreApplication::applicationDirPath()); }

QString programFolderFor(const QString& tulmHome, const QString& shipped, bool shippedWritable,
                         const QString& dataHome) {
  if (!tulmHome.isEmpty()) return QDir::cleanPath(QDir(tulmHome).absolutePath());
  if (shippedWritable) return QDir::cleanPath(shipped);
  return QDir::cleanPath(dataHome + "/tulmcommander");
}

QString programFolder() {
  const QString home = qEnvironmentVariable("TULM_HOME");
  if (!home.isEmpty()) return programFolderFor(home, {}, false, {});
  const QString shipped = shippedFolder();
  return programFolderFor({}, shipped, writable(shipped), dataHome());
}

QString programPath(const QString& relative) { return programFolder() + "/" + relative; }

QString seedProgramFolder(const QString& shipped, const QString& target) {
  const QDir from(shipped);
  for (const char* folder : kShippedFolders) {
    if (!QDir().mkpath(target + "/" + folder)) return "cannot create " + target + "/" + folder;
    QDirIterator it(from.filePath(folder), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QFileInfo entry(it.next());
      const QString to = target + "/" + from.relativeFilePath(entry.filePath());
      if (entry.isSymLink()) continue;
      if (entry.isDir()) {
        if (!QDir().mkpath(to)) return "cannot create " + to;
      } else if (!QFileInfo::exists(to) && !QFileInfo(to).isSymLink()) {
        if (!copyFile(entry.filePath(), to)) return "cannot copy " + entry.filePath() + " to " + to;
      }
    }
  }
  for (const char* file : kProgramFiles) {
    const QString source = from.filePath(file), to = target + "/" + file;
    if (!QFileInfo(source).isFile() || !QFileInfo(to).isFile() || QFileInfo(to).isSymLink()) continue;
    if (!sameBytes(source, to) && !copyFile(source, to)) return "cannot update " + to;
  }
  return {};
}

void prepareProgramFolder() {
  if (!qEnvironmentVariableIsEmpty("TULM_HOME")) return;
  const QString shipped = shippedFolder(), folder = programFolder();
  if (folder == QDir::cleanPath(shipped)) return;
  const QString error = seedProgramFolder(shipped, folder);
  if (!error.isEmpty())
    std::fprintf(stderr, "tulmcommander: the program folder %s is not ready: %s\n", qPrintable(folder),
                 qPrintable(error));
}

}  // namespace tulm
