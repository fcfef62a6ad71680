// Plays short sound files (chat and alarm sounds) in the background, one at a time.
#pragma once

#include <QObject>
#include <QString>
#include <atomic>

#include "media/mpv_handle.h"

namespace tulm::media {

class WavePlayer : public QObject {
  Q_OBJECT

 public:
  explicit WavePlayer(QObject* parent = nullptr);
  ~WavePlayer() override;

  // Starts the file and returns at once; a new sound cuts off the one playing. A path that is not an
  // existing file plays nothing. The mpv handle is made on first use.
  void play(const QString& path);
  void stop();

 private:
  static void onWakeup(void* self);
  void drainEvents();

  MpvHandle mpv_;
  std::atomic<bool> drainQueued_{false};
};

}  // namespace tulm::media
