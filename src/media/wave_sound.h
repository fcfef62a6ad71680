// The sound service's real backend: wave files through a small libmpv player, the beep through the desktop.
#pragma once

namespace tulm::media {

// Makes the wave player the program's sound service (once; the player is made on the first sound).
void installWaveSound();

}  // namespace tulm::media
