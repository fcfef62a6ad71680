#include "media/volume_scale.h"

#include <algorithm>

namespace tulm::media {

double mpvVolumeFor(int hundredthsOfDecibel) {
  const int v = std::clamp(hundredthsOfDecibel, kSilentVolume, kFullVolume);
  return 100.0 * (v - kSilentVolume) / (kFullVolume - kSilentVolume);
}

}  // namespace tulm::media
