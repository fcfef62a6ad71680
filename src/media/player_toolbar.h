// The player toolbar `musik_panel`'s controls: the bar with its click area, the bar-mode button, the strip of
// buttons and the lock button. Widgets only: every press goes out as a signal to the player.
#pragma once

#include <QProgressBar>
#include <QToolButton>
#include <QWidget>

class QLabel;

namespace tulm::media {

// A toolbar button that also reports a right click and being held.
class PlayerButton : public QToolButton {
  Q_OBJECT
 public:
  PlayerButton(const QString& name, const QString& caption, QWidget* parent);
 signals:
  void rightClicked();

 protected:
  void mousePressEvent(QMouseEvent* e) override;
};

// The bar: follows the mouse while the button is down and says where it was let go.
class PercentBar : public QProgressBar {
  Q_OBJECT
 public:
  explicit PercentBar(QWidget* parent);
  bool dragging() const { return dragging_; }
 signals:
  void dragged(int x, int width);
  void released(int x, int width);

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  bool dragging_ = false;
};

struct PlayerToolbar {
  // Builds the controls into panel (the engine's `musik_panel`) and lays them out on its resizes.
  explicit PlayerToolbar(QWidget* panel);
  void layout();

  QWidget* panel;
  PercentBar* bar;
  PlayerButton* mode;  // "Track Position" / "Sound Volume"
  QWidget* strip;      // musik_controll
  QLabel* percent;
  PlayerButton *play, *begin, *back, *stop, *forward, *end, *rule, *repeat;
  QWidget* lockPanel;  // musik_lock
  PlayerButton* lock;
};

}  // namespace tulm::media
