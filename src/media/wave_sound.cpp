// The sound service's real backend: wave files through a small libmpv player.
#include "media/wave_sound.h"

#include <QApplication>
#include <memory>

#include "media/wave_player.h"
#include "platform/sound.h"

namespace tulm::media {
namespace {

class MpvSound : public platform::Sound {
 public:
  MpvSound() {
    // The player goes with the application, before Qt and the sound system are torn down.
    qAddPostRoutine([] { instance().player_.reset(); });
  }

  void playWave(const QString& path) override {
    if (!player_) player_ = std::make_unique<WavePlayer>();
    player_->play(path);
  }
  void beep() override { QApplication::beep(); }

  static MpvSound& instance() {
    static MpvSound sound;
    return sound;
  }

 private:
  std::unique_ptr<WavePlayer> player_;
};

}  // namespace

void installWaveSound() {
  static const bool installed = [] {
    platform::Service<platform::Sound>::replace(&MpvSound::instance());
    return true;
  }();
  (void)installed;
}

}  // namespace tulm::media
