// Finding libmpv's functions at run time, once per process.
#include "media/mpv_library.h"

#include <cstdlib>
#include <mutex>

#include "core/shared_library.h"

namespace tulm::media {

std::optional<MpvApi> loadMpvLibrary(const char* file, QString* error) {
  return loadLibraryApi<MpvApi>(file, QStringLiteral("libmpv"), error,
                                [](MpvApi& api, void* handle, QStringList& missing) {
#define TULM_MPV_FIND(name) \
  api.name = reinterpret_cast<decltype(api.name)>(findLibraryFunction(handle, "mpv_" #name, missing));
                                  TULM_MPV_FUNCTIONS(TULM_MPV_FIND)
#undef TULM_MPV_FIND
                                });
}

const MpvApi* mpvLibrary(QString* error) {
  static OpenedOnce<MpvApi> library;
  return library.get(error, [](std::optional<MpvApi>& api, QString& failure) {
    api = loadMpvLibrary(libraryFile("TULM_MPV_LIBRARY", kMpvLibraryFile).constData(), &failure);
  });
}

const MpvApi& mpv() {
  const MpvApi* api = mpvLibrary();
  // Reached only through a handle, which only a loaded library makes; anything else is a fault of ours.
  if (!api) std::abort();
  return *api;
}

}  // namespace tulm::media
