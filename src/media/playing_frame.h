// The frame round the playing file in a file panel: two lines over the row that lists it, drawn on a see-through
// layer over the list so the panel's own drawing stays as it is.
#pragma once

#include <QRect>
#include <QWidget>
#include <functional>

class QAbstractItemView;

namespace tulm::media {

class PlayingFrame : public QWidget {
 public:
  // playing: the path now playing ("" none); color: the frame's colour, or an invalid colour when frames are off.
  PlayingFrame(QAbstractItemView* list, std::function<QString()> playing, std::function<QColor()> color);
  // The row the frame is drawn at, in viewport coordinates (empty when none).
  QRect frameRow() const;

 protected:
  void paintEvent(QPaintEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QAbstractItemView* list_;
  std::function<QString()> playing_;
  std::function<QColor()> color_;
  QRect drawnRow_;  // where the last paint drew the frame
};

}  // namespace tulm::media
