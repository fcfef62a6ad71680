// Opens a shared library at run time and finds its functions, so that a library only some commands need is
// loaded by the first of them and not by every start.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <mutex>
#include <optional>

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

// Opens file and fills a table of its functions: find(api, handle, missing) takes each address with
// findLibraryFunction. Nothing, and the reason in error, when the file cannot be opened or a function is missing:
// a library is used whole or not at all.
template <class Api, class Find>
std::optional<Api> loadLibraryApi(const char* file, const QString& what, QString* error, Find find) {
  const OpenedLibrary opened = openSharedLibrary(file);
  if (!opened.handle) {
    if (error) *error = libraryLoadError(what, file, opened.error);
    return std::nullopt;
  }
  Api api;
  QStringList missing;
  find(api, opened.handle, missing);
  if (!missing.isEmpty()) {
    if (error) *error = libraryLoadError(what, file, "no " + missing.join(", "));
    return std::nullopt;
  }
  return api;
}

// What a library (or a bridge) gave when it was opened: opened by the first caller, once per process (a caller
// on another thread meanwhile waits), with the reason it could not be kept for every later caller. open(api,
// failure) fills api, or leaves it empty and says why in failure.
template <class Api>
class OpenedOnce {
 public:
  template <class Open>
  const Api* get(QString* error, Open open) {
    std::call_once(once_, [&] { open(api_, failure_); });
    if (!api_ && error) *error = failure_;
    return api_ ? &*api_ : nullptr;
  }

 private:
  std::once_flag once_;
  std::optional<Api> api_;
  QString failure_;
};

}  // namespace tulm
