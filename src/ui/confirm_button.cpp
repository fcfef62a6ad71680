// The confirm button's panel, picture, highlight and keys.
#include "ui/confirm_button.h"

#include <QEvent>
#include <QPixmap>
#include <QWidget>

#include "core/settings_records.h"
#include "ui/controls.h"
#include "ui/dialog_keys.h"
#include "ui/picture.h"

namespace tulm::ui {

ConfirmButton::ConfirmButton(QWidget* dialog, const SetupRecord& setup, QPoint at, const QPixmap& picture,
                             std::function<void()> confirm, std::function<void()> onEscape)
    : QObject(dialog), dialog_(dialog), setup_(setup) {
  ye_ = new QWidget(dialog);
  ye_->setObjectName("ye");
  ye_->setGeometry(at.x(), at.y(), 84, 34);
  ye_->setAutoFillBackground(true);
  yes_ = new Picture("yes", ye_);
  yes_->setGeometry(2, 2, 80, 30);
  yes_->setPixmap(picture);
  yes_->setCursor(Qt::PointingHandCursor);
  connect(yes_, &Picture::clicked, this, confirm);
  for (QWidget* w : {dialog, static_cast<QWidget*>(yes_)}) {
    w->setMouseTracking(true);
    w->installEventFilter(this);
  }
  new DialogKeys(dialog, std::move(confirm), std::move(onEscape));
  highlight(false);
}

void ConfirmButton::highlight(bool onPicture) {
  setColor(ye_, onPicture ? setup_.video_bar_color : setup_.video_bar_text_color);
}

bool ConfirmButton::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) highlight(watched == yes_);
  if (event->type() == QEvent::Show && watched == dialog_) highlight(false);
  return QObject::eventFilter(watched, event);
}

}  // namespace tulm::ui
