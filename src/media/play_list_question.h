// The play-list question "Media Player" (TForm20): what to do with a music file opened while another plays.
#pragma once

#include <QDialog>

#include "media/main_player.h"

class QCheckBox;
class QRadioButton;

namespace tulm::media {

class PlayListQuestion : public QDialog {
  Q_OBJECT
 public:
  explicit PlayListQuestion(QWidget* parent = nullptr);
  // Shows the question modally; "Play This Folder" when the user ticked "Stop show this dialog" before.
  PlayListChoice ask();
  bool stopShowing() const;
  void setStopShowing(bool stop);
  QRadioButton* choice(int i) const { return choices_[i]; }

 private:
  QRadioButton* choices_[4] = {};
  QCheckBox* check_ = nullptr;
};

}  // namespace tulm::media
