// Finding libcurl's functions at run time, once per process.
#include "core/curl_library.h"

#include <mutex>

#include "core/shared_library.h"

namespace tulm {

std::optional<CurlApi> loadCurlLibrary(const char* file, QString* error) {
  return loadLibraryApi<CurlApi>(file, QStringLiteral("libcurl"), error,
                                 [](CurlApi& api, void* handle, QStringList& missing) {
#define TULM_CURL_FIND(name) \
  api.name = reinterpret_cast<decltype(api.name)>(findLibraryFunction(handle, "curl_" #name, missing));
                                   TULM_CURL_FUNCTIONS(TULM_CURL_FIND)
#undef TULM_CURL_FIND
                                 });
}

const CurlApi* curlLibrary(QString* error) {
  static OpenedOnce<CurlApi> library;
  return library.get(error, [](std::optional<CurlApi>& api, QString& failure) {
    const QByteArray file = libraryFile("TULM_CURL_LIBRARY", kCurlLibraryFile);
    api = loadCurlLibrary(file.constData(), &failure);
    // Once, before any transfer and on whichever thread needs the library first; a second thread waits until
    // this is done.
    if (api && api->global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      api.reset();
      failure = libraryLoadError(QStringLiteral("libcurl"), file.constData(), QStringLiteral("it would not start"));
    }
  });
}

}  // namespace tulm
