// The 4-pixel bars between the viewer area and the panels, dragged one pixel per mouse event.
#pragma once

#include <QWidget>

namespace tulm {

class Splitter : public QWidget {
  Q_OBJECT
 public:
  explicit Splitter(const QString& name, QWidget* parent);

 signals:
  // The splitter moved while the left button was held; x is the mouse position inside it.
  void dragged(int x);
  void released();

 protected:
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
};

}  // namespace tulm
