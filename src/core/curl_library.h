// libcurl, opened on first use: a start that sends and downloads nothing never loads it or what it needs.
#pragma once

#include <curl/curl.h>

#include <QString>
#include <optional>

namespace tulm {

// The functions the program calls, named as in libcurl without the "curl_" prefix.
#define TULM_CURL_FUNCTIONS(X) \
  X(global_init)               \
  X(easy_init)                 \
  X(easy_setopt)               \
  X(easy_perform)              \
  X(easy_getinfo)              \
  X(easy_cleanup)              \
  X(easy_strerror)             \
  X(slist_append)              \
  X(slist_free_all)

struct CurlApi {
#define TULM_CURL_MEMBER(name) decltype(&::curl_##name) name = nullptr;
  TULM_CURL_FUNCTIONS(TULM_CURL_MEMBER)
#undef TULM_CURL_MEMBER
};

inline constexpr const char* kCurlLibraryFile = "libcurl.so.4";

// The program's libcurl, loaded and initialised on the first call, from whichever thread comes first; nullptr
// where it cannot be loaded, with the text to show in *error.
const CurlApi* curlLibrary(QString* error = nullptr);

// Opens file and finds every function, without initialising it; nothing and the reason when it cannot.
std::optional<CurlApi> loadCurlLibrary(const char* file, QString* error);

}  // namespace tulm
