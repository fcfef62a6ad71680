// A panel with a centred caption that acts as a button when clicked (the dialogs' "New", "OK", "Storno" ...).
#pragma once

#include <QLabel>

namespace tulm::ui {

class CaptionPanel : public QLabel {
  Q_OBJECT
 public:
  CaptionPanel(const QString& name, const QString& caption, QWidget* parent);

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;
};

}  // namespace tulm::ui
