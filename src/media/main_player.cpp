#include "media/main_player.h"

#include <QEvent>
#include <QLabel>

#include "core/message_texts.h"
#include "core/settings_records.h"
#include "media/media_error.h"
#include "media/media_player.h"
#include "ui/controls.h"
#include "viewers/viewer_engine.h"

namespace tulm {
namespace {

// Keeps a control filling its parent whatever size the display takes; owned by the control it sizes.
class FillsParent : public QObject {
 public:
  explicit FillsParent(QWidget* control) : QObject(control), control_(control) {
    control->parentWidget()->installEventFilter(this);
    control->setGeometry(control->parentWidget()->rect());
  }

 private:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize && watched == control_->parentWidget())
      control_->setGeometry(control_->parentWidget()->rect());
    return false;
  }
  QWidget* control_;
};

}  // namespace

QString MainPlayer::fileName() const { return control_ ? control_->FileName() : QString(); }

MusicOutcome MainPlayer::openMusic(ViewerEngine& engine) {
  engine.prepareMusicDisplay();
  QWidget* video = engine.video();
  if (!caption_ || caption_->parentWidget() != video) {
    caption_ = new QLabel(video);
    caption_->setObjectName("video_caption");
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setAutoFillBackground(true);
    new FillsParent(caption_);
  }
  QLabel* caption = caption_;
  caption->clear();
  caption->hide();
  if (!control_) {
    try {
      control_ = new media::MediaPlayer(video);
    } catch (const media::MediaError& e) {
      caption->setText(messageText(MessageLine::ErrorOpenMedia));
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
    new FillsParent(control_);
  }
  control_->show();
  control_->setFileName(engine.currentFile());
  try {
    control_->Play();
  } catch (const media::MediaError&) {
    // The open still belongs to the player: the caption names the fault and nothing goes to the desktop.
    // The control shows nothing now and would cover the caption.
    control_->hide();
    caption->setText(messageText(MessageLine::ErrorOpenMedia));
    caption->show();
    caption->raise();
    ui::setColor(caption, engine.setupRecord().canvas_color);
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
