// A picture control: shows a pixmap, reports clicks, double clicks and mouse moves (toolbar and title-bar buttons).
#pragma once

#include <QLabel>

namespace tulm::ui {

class Picture : public QLabel {
  Q_OBJECT
 public:
  explicit Picture(const QString& name, QWidget* parent = nullptr);

 signals:
  void clicked();
  void doubleClicked();
  void mouseMoved(QMouseEvent* event);

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
};

}  // namespace tulm::ui
