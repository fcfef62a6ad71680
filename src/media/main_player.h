// The media player as the viewer engine uses it: one control on `video`, made for a music open and freed when
// the next open does not need it.
#pragma once

#include <QPointer>
#include <QString>

#include "viewers/viewer_player.h"

class QLabel;

#include "media/media_player.h"

namespace tulm {

class MainPlayer : public ViewerPlayer {
 public:
  bool exists() const override { return control_ != nullptr; }
  bool locked() const override { return locked_; }
  void setLocked(bool on) { locked_ = on; }
  QString fileName() const override;
  // Creates the control on the engine's `video` when missing, names the file and plays it.
  MusicOutcome openMusic(ViewerEngine& engine) override;
  void release() override;
  media::MediaPlayer* control() const { return control_; }

 private:
  QPointer<media::MediaPlayer> control_;
  QPointer<QLabel> caption_;  // the fault caption over `video`
  bool locked_ = false;
};

}  // namespace tulm
