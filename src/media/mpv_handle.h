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

struct MpvHandleDeleter {
  void operator()(mpv_handle* handle) const;
};
using MpvHandle = std::unique_ptr<mpv_handle, MpvHandleDeleter>;

// A new, initialised handle; drawVideo picks the render-API output (the caller then owns a render
// context) over the null output. Loads libmpv on the first call. Throws MediaError when libmpv cannot be loaded
// or cannot start.
MpvHandle createMpvHandle(MpvRole role, bool drawVideo);

// Reads a property; fallback where it is not available (no file, no video track, ...).
double mpvDouble(mpv_handle* handle, const char* name, double fallback = 0.0);
qint64 mpvInt(mpv_handle* handle, const char* name, qint64 fallback = 0);
bool mpvFlag(mpv_handle* handle, const char* name, bool fallback = false);

}  // namespace tulm::media
