// libmpv, opened on first use: a start that plays nothing never loads it or the many libraries it needs.
#pragma once

#include <mpv/client.h>
#include <mpv/render.h>

#include <QString>
#include <optional>

namespace tulm::media {

// The functions the players call, named as in libmpv without the "mpv_" prefix.
#define TULM_MPV_FUNCTIONS(X)           \
  X(create)                             \
  X(initialize)                         \
  X(terminate_destroy)                  \
  X(set_option_string)                  \
  X(set_wakeup_callback)                \
  X(get_property)                       \
  X(get_property_string)                \
  X(set_property)                       \
  X(command)                            \
  X(command_ret)                        \
  X(command_async)                      \
  X(wait_event)                         \
  X(hook_add)                           \
  X(hook_continue)                      \
  X(free)                               \
  X(free_node_contents)                 \
  X(error_string)                       \
  X(render_context_create)              \
  X(render_context_set_update_callback) \
  X(render_context_render)              \
  X(render_context_free)

struct MpvApi {
#define TULM_MPV_MEMBER(name) decltype(&::mpv_##name) name = nullptr;
  TULM_MPV_FUNCTIONS(TULM_MPV_MEMBER)
#undef TULM_MPV_MEMBER
};

inline constexpr const char* kMpvLibraryFile = "libmpv.so.2";

// The program's libmpv, loaded on the first call, from whichever thread comes first; nullptr where it cannot be
// loaded, with the reason in *error.
const MpvApi* mpvLibrary(QString* error = nullptr);

// The loaded library, for code that holds an mpv handle: every handle was made through mpvLibrary(), so the
// library is there.
const MpvApi& mpv();

// Opens file and finds every function; nothing and the reason when it cannot.
std::optional<MpvApi> loadMpvLibrary(const char* file, QString* error);

}  // namespace tulm::media
