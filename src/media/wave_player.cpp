#include "media/wave_player.h"

#include <QFileInfo>

#include "media/media_error.h"

namespace tulm::media {

WavePlayer::WavePlayer(QObject* parent) : QObject(parent) {}

WavePlayer::~WavePlayer() = default;

void WavePlayer::play(const QString& path) {
  const QFileInfo info(path);
  if (!info.isFile()) return;
  if (!mpv_) {
    try {
      mpv_ = createMpvHandle(MpvRole::Sound, false);
    } catch (const MediaError&) {
      return;  // no sound system: the sound is a courtesy, nothing waits for it
    }
    mpv().set_wakeup_callback(mpv_.get(), &WavePlayer::onWakeup, this);
  }
  const QByteArray local = info.absoluteFilePath().toUtf8();
  const char* args[] = {"loadfile", local.constData(), "replace", nullptr};
  mpv().command_async(mpv_.get(), 0, args);
}

void WavePlayer::stop() {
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
