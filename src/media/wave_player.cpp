// Short sounds through a libmpv handle of their own, which a worker makes on the first sound.
#include "media/wave_player.h"

#include <QFileInfo>

namespace tulm::media {

WavePlayer::WavePlayer(QObject* parent)
    : QObject(parent),
      starter_(new MpvStarter([this](MpvHandle handle, bool, const QString&) { started(std::move(handle)); }, this)) {}

void WavePlayer::play(const QString& path) {
  const QFileInfo info(path);
  if (!info.isFile()) return;
  if (mpv_) return load(info.absoluteFilePath());
  pending_ = info.absoluteFilePath();
  starter_->start(MpvRole::Sound);
}

void WavePlayer::started(MpvHandle handle) {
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
