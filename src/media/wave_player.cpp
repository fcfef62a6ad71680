// Short sounds through a libmpv handle of their own, which a worker makes on the first sound.
#include "media/wave_player.h"

#include <QFileInfo>
#include <memory>

#include "media/media_error.h"

namespace tulm::media {

WavePlayer::WavePlayer(QObject* parent) : QObject(parent) {}

WavePlayer::~WavePlayer() {
  // A handle the worker made after this point goes with its undelivered call, which holds it.
  if (starter_.joinable()) starter_.join();
}

void WavePlayer::play(const QString& path) {
  const QFileInfo info(path);
  if (!info.isFile()) return;
  if (mpv_) return load(info.absoluteFilePath());
  pending_ = info.absoluteFilePath();
  if (starting_) return;
  starting_ = true;
  starter_ = std::thread([this] {
    auto made = std::make_shared<MpvHandle>();
    try {
      *made = createMpvHandle(MpvRole::Sound, false);
    } catch (const MediaError&) {
    }
    // The destructor joins this thread before the object goes, so the call is posted to a living object.
    QMetaObject::invokeMethod(
        this, [this, made] { started(std::move(*made)); }, Qt::QueuedConnection);
  });
}

void WavePlayer::started(MpvHandle handle) {
  starter_.join();
  starting_ = false;
  if (!handle) {  // no sound system: the sound is a courtesy, nothing waits for it; the next one tries again
    pending_.clear();
    return;
  }
  mpv_ = std::move(handle);
  mpv().set_wakeup_callback(mpv_.get(), &WavePlayer::onWakeup, this);
  if (!pending_.isEmpty()) load(pending_);
  pending_.clear();
}

void WavePlayer::load(const QString& path) {
  const QByteArray local = path.toUtf8();
  const char* args[] = {"loadfile", local.constData(), "replace", nullptr};
  mpv().command_async(mpv_.get(), 0, args);
}

void WavePlayer::stop() {
  pending_.clear();
  if (!mpv_) return;
  const char* args[] = {"stop", nullptr};
  mpv().command_async(mpv_.get(), 0, args);
}

void WavePlayer::onWakeup(void* self) {
  auto* player = static_cast<WavePlayer*>(self);
  if (!player->drainQueued_.exchange(true))
    QMetaObject::invokeMethod(
        player, [player] { player->drainEvents(); }, Qt::QueuedConnection);
}

void WavePlayer::drainEvents() {
  // Nothing here needs the events; reading them keeps mpv's queue from filling up.
  drainQueued_ = false;
  while (mpv_ && mpv().wait_event(mpv_.get(), 0)->event_id != MPV_EVENT_NONE) {
  }
}

}  // namespace tulm::media
