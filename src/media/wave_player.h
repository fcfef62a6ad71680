// Plays short sound files (chat and alarm sounds) in the background, one at a time.
#pragma once

#include <QObject>
#include <QString>
#include <atomic>

#include "media/mpv_handle.h"
#include "media/mpv_starter.h"

namespace tulm::media {

class WavePlayer : public QObject {
  Q_OBJECT

 public:
  explicit WavePlayer(QObject* parent = nullptr);

  // Starts the file and returns at once; a new sound cuts off the one playing. A path that is not an
  // existing file plays nothing. The mpv handle is made on first use, on a worker (the first use loads libmpv):
  // the sound asked for last while it starts plays once it is there.
  void play(const QString& path);
  void stop();

 private:
  static void onWakeup(void* self);
  void started(MpvHandle handle);
  void load(const QString& path);
  void drainEvents();

  MpvHandle mpv_;
  MpvStarter* starter_;
  QString pending_;  // the file to play once the player is there ("" none)
  std::atomic<bool> drainQueued_{false};
};

}  // namespace tulm::media
