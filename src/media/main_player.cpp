#include "media/main_player.h"

#include <QLabel>

#include "core/message_texts.h"
#include "core/settings_records.h"
#include "media/media_error.h"
#include "media/media_player.h"
#include "ui/controls.h"
#include "viewers/viewer_engine.h"

namespace tulm {

QString MainPlayer::fileName() const { return control_ ? control_->FileName() : QString(); }

MusicOutcome MainPlayer::openMusic(ViewerEngine& engine) {
  engine.prepareMusicDisplay();
  QWidget* video = engine.video();
  QLabel* caption = video->findChild<QLabel*>("video_caption", Qt::FindDirectChildrenOnly);
  if (!caption) {
    caption = new QLabel(video);
    caption->setObjectName("video_caption");
    caption->setAlignment(Qt::AlignCenter);
  }
  caption->clear();
  caption->hide();
  if (!control_) {
    try {
      control_ = new media::MediaPlayer(video);
    } catch (const media::MediaError& e) {
      caption->setText(messageText(417));
      caption->setGeometry(video->rect());
      caption->show();
      return MusicOutcome::Nothing;
    }
    control_->setObjectName("player");
    control_->setMinimumSize(1, 1);
    control_->setFocusPolicy(Qt::NoFocus);
    control_->setClickToPlay(false);
    control_->setShowControls(false);
    control_->setShowAudioControls(false);
    control_->setShowGotoBar(false);
    control_->setShowCaptioning(false);
  }
  control_->setGeometry(video->rect());
  control_->show();
  control_->setFileName(engine.currentFile());
  try {
    control_->Play();
  } catch (const media::MediaError&) {
    // The open still belongs to the player: the caption names the fault and nothing goes to the desktop.
    // The control shows nothing now and would cover the caption.
    control_->hide();
    caption->setText(messageText(417));
    caption->setGeometry(video->rect());
    caption->show();
    caption->raise();
    ui::setColor(video, engine.setupRecord().canvas_color);
    return MusicOutcome::Played;
  }
  engine.setPlayerActive(true);
  return MusicOutcome::Played;
}

void MainPlayer::release() {
  delete control_.data();
  control_ = nullptr;
}

}  // namespace tulm
