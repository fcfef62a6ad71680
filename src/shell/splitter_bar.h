// The 4-pixel bars between the viewer area and the panels, dragged with the mouse.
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
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  int grabX_ = 2;  // where in the bar the mouse took it
};

}  // namespace tulm
