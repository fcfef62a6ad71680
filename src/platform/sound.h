// Wave sounds and the system beep, in place of the Windows sound calls.
#pragma once

#include <QString>

#include "platform/service.h"

namespace tulm::platform {

class Sound {
 public:
  virtual ~Sound() = default;
  // Starts playing a wave file without waiting for its end; a missing file plays nothing.
  virtual void playWave(const QString& path) = 0;
  virtual void beep() = 0;
};

inline Sound& sound() { return Service<Sound>::get(); }

}  // namespace tulm::platform
