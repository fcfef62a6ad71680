// The single confirm button of a dialog: its picture on a backing panel lit under the mouse, and its keys.
#pragma once

#include <QObject>
#include <QPoint>
#include <functional>

class QPixmap;
class QWidget;

namespace tulm {

struct SetupRecord;

namespace ui {

class Picture;

// Makes the picture `yes` (80 x 30) on its backing panel `ye` at `at` in the dialog. The panel takes the video
// bar's colour while the mouse moves over the picture and the bar's text colour otherwise: over the dialog's free
// area and whenever the dialog shows. A click on the picture and Enter confirm; Escape runs onEscape (the
// dialog decides whether it is a way out).
class ConfirmButton : public QObject {
  Q_OBJECT
 public:
  ConfirmButton(QWidget* dialog, const SetupRecord& setup, QPoint at, const QPixmap& picture,
                std::function<void()> confirm, std::function<void()> onEscape);

  Picture* picture() const { return yes_; }
  void highlight(bool onPicture);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* dialog_;
  const SetupRecord& setup_;
  QWidget* ye_;
  Picture* yes_;
};

}  // namespace ui
}  // namespace tulm
