#include "platform/sound.h"

#include <QApplication>
#include <memory>

#include "media/wave_player.h"

namespace tulm::platform {
namespace {

// Wave files through a small libmpv player, the beep through the desktop's bell.
class MpvSound : public Sound {
 public:
  MpvSound() {
    instance() = this;
    // The player goes with the application, before Qt and the sound system are torn down.
    qAddPostRoutine([] {
      if (instance()) instance()->player_.reset();
    });
  }
  ~MpvSound() override { instance() = nullptr; }

  void playWave(const QString& path) override {
    if (!player_) player_ = std::make_unique<media::WavePlayer>();
    player_->play(path);
  }

  void beep() override { QApplication::beep(); }

 private:
  static MpvSound*& instance() {
    static MpvSound* current = nullptr;
    return current;
  }
  std::unique_ptr<media::WavePlayer> player_;
};

}  // namespace
}  // namespace tulm::platform

TULM_PLATFORM_SERVICE(tulm::platform::Sound, tulm::platform::MpvSound)
