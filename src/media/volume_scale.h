// Converts the control's volume (hundredths of a decibel, -9640 silent to 0 full) to mpv's volume.
//
// Taken literally, the menu's steps -7230, -4820 and -2410 would be -72 dB, -48 dB and -24 dB: the
// first two are inaudible on ordinary speakers. So the range is read as a fader position instead:
// f = (volume + 9640) / 9640 becomes mpv's volume 100 * f, which mpv turns into the gain f^3.
// The menu's steps then give, from "Mute" to "Maxim": silence, -36 dB, -18 dB, -7.5 dB and 0 dB,
// each clearly louder than the one before, and the volume bar moves evenly through loudness.
#pragma once

namespace tulm::media {

inline constexpr int kSilentVolume = -9640;
inline constexpr int kFullVolume = 0;

// Clamps to the range and gives mpv's "volume" property (0 to 100).
double mpvVolumeFor(int hundredthsOfDecibel);

}  // namespace tulm::media
