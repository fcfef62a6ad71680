// Hands documents, addresses and programs to the desktop, in place of the Windows shell's "open".
#pragma once

#include <QString>
#include <QStringList>

#include "platform/service.h"

namespace tulm::platform {

class Shell {
 public:
  virtual ~Shell() = default;
  // Opens a document, folder or address (http, https, mailto, file) with the desktop's default handler.
  virtual bool openDocument(const QString& pathOrAddress, const QString& workingFolder = {}) = 0;
  // Starts a program detached with the given arguments; never goes through a shell interpreter.
  virtual bool startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder) = 0;
};

inline Shell& shell() { return Service<Shell>::get(); }

}  // namespace tulm::platform
