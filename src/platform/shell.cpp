#include "platform/shell.h"

#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include "core/file_names.h"

namespace tulm::platform {
namespace {

// An address keeps its scheme; "www." gets http; anything else is a path, relative ones taken from the working folder.
QString addressFor(const QString& target, const QString& workingFolder) {
  const QUrl url(target);
  if (url.scheme().size() > 1) return url.toString(QUrl::FullyEncoded);
  if (target.startsWith("www.", Qt::CaseInsensitive)) return "http://" + target;
  QFileInfo info(target);
  if (info.isRelative() && !workingFolder.isEmpty()) info = QFileInfo(workingFolder + "/" + target);
  return fileUrl(info.absoluteFilePath()).toString(QUrl::FullyEncoded);
}

// QProcess enters the working folder by Qt's own name conversion, which cannot reach a folder whose name is not
// UTF-8 (or reaches a look-alike); such a start keeps our folder rather than fail or land elsewhere.
QString enterableFolder(const QString& folder) { return hasUndecodableBytes(folder) ? QString() : folder; }

class DesktopShell : public Shell {
 public:
  bool openDocument(const QString& target, const QString& workingFolder) override {
    return QProcess::startDetached("xdg-open", {addressFor(target, workingFolder)}, enterableFolder(workingFolder));
  }

  bool startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder) override {
    return QProcess::startDetached(program, arguments, enterableFolder(workingFolder));
  }
};

}  // namespace
}  // namespace tulm::platform

TULM_PLATFORM_SERVICE(tulm::platform::Shell, tulm::platform::DesktopShell)
