// The sound service's backend before the media tier installs its wave player: the desktop's bell only.
#include "platform/sound.h"

#include <QApplication>

namespace tulm::platform {
namespace {

class BellOnlySound : public Sound {
 public:
  void playWave(const QString&) override {}
  void beep() override { QApplication::beep(); }
};

}  // namespace
}  // namespace tulm::platform

TULM_PLATFORM_SERVICE(tulm::platform::Sound, tulm::platform::BellOnlySound)
