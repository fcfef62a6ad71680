// Registers file extensions with the desktop so that opening such a file starts this program with it.
#pragma once

#include <QString>
#include <QStringList>

#include "platform/service.h"

namespace tulm::platform {

class FileTypeRegistry {
 public:
  virtual ~FileTypeRegistry() = default;
  // Makes the desktop open files ending in dotExtension (".TXT") with the program exePath, under the file type
  // progId described by description, shown with the icon data/ico<iconNumber>.ico of the program folder.
  // Returns false when a file could not be written.
  virtual bool createAssociation(const QString& description, const QString& progId, int iconNumber,
                                 const QString& exePath, const QString& dotExtension) = 0;
  // True when the desktop already opens files ending in dotExtension with exePath under progId, so that a
  // registration made at every start can be left out.
  virtual bool hasAssociation(const QString& progId, const QString& exePath, const QString& dotExtension) = 0;
};

inline FileTypeRegistry& fileTypes() { return Service<FileTypeRegistry>::get(); }

// The Exec value of a desktop entry that runs program with one file argument, quoted so that no character of the
// path can change the command; empty when the path cannot be written into a desktop entry at all.
QString desktopExecLine(const QString& program);

// The MIME type this program gives an extension the desktop knows nothing of (".FOO" -> application/x-tulm-foo).
QString ownMimeTypeFor(const QString& dotExtension);

}  // namespace tulm::platform
