// Creates and releases libmpv handles set up as our players need them: no input, no on-screen texts,
// no scripts, no network helpers, outputs from OutputSettings.
#pragma once

#include <QtGlobal>
#include <memory>

#include "media/mpv_library.h"

namespace tulm::media {

enum class MpvRole {
  Player,  // the media-player control: video (drawn by the control, or "null"), stays open at the end
  Sound,   // short sounds: audio only
};

// Lets go of a handle: its wake-up callback is cleared at once, and a worker destroys it, so the owner's thread
// never waits for mpv's teardown (while the application closes, it is destroyed at once instead).
struct MpvHandleDeleter {
  void operator()(mpv_handle* handle) const;
};
using MpvHandle = std::unique_ptr<mpv_handle, MpvHandleDeleter>;

// Waits until every handle let go of has been destroyed, for at most milliseconds; false when some are still
// going (a file that does not answer): those workers are left to the end of the process. The media module waits
// when the program closes, and the application's end waits again for handles let go of later.
inline constexpr int kRetiredHandlesWaitMs = 2000;
bool waitForRetiredMpvHandles(int milliseconds);
int retiredMpvHandlesInFlight();

// A new, initialised handle; drawVideo picks the render-API output (the caller then owns a render
// context) over the null output. Loads libmpv on the first call. Throws MediaError when libmpv cannot be loaded
// or cannot start.
MpvHandle createMpvHandle(MpvRole role, bool drawVideo);

// Reads a property; fallback where it is not available (no file, no video track, ...).
double mpvDouble(mpv_handle* handle, const char* name, double fallback = 0.0);
qint64 mpvInt(mpv_handle* handle, const char* name, qint64 fallback = 0);
bool mpvFlag(mpv_handle* handle, const char* name, bool fallback = false);

}  // namespace tulm::media
