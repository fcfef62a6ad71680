// Opens a shared library at run time and finds its functions, so that a library only some commands need is
// loaded by the first of them and not by every start.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tulm {

// The library's handle, or nullptr and why it could not be opened (the loader's own words). A library once
// opened stays for the life of the process: the function addresses taken from it must stay valid.
struct OpenedLibrary {
  void* handle = nullptr;
  QString error;
};
OpenedLibrary openSharedLibrary(const char* file);

// The file to open: the one the environment variable names (another build of the library; a test's missing
// one), else the usual one.
QByteArray libraryFile(const char* variable, const char* usual);

// The address of the named function, or nullptr with the name added to missing.
void* findLibraryFunction(void* handle, const char* name, QStringList& missing);

// "Cannot load <what> (<file>): <reason>", the text every user of a missing library reports.
QString libraryLoadError(const QString& what, const char* file, const QString& reason);

}  // namespace tulm
