// The player toolbar `musik_panel`'s controls: the bar with its click area, the bar-mode button with its menu
// arrow, the strip of picture buttons with its scroll tabs, and the lock button. Widgets only: every press goes
// out as a signal to the player.
#pragma once

#include <QObject>
#include <QProgressBar>
#include <QWidget>
#include <vector>

#include "media/player_pictures.h"

class QLabel;
class QTimer;

namespace tulm {
struct SetupRecord;
namespace ui {
class Picture;
}
}  // namespace tulm

namespace tulm::media {

// One look of a button: its picture control (named as the skin and language files know it), the picture's
// size, the built-in drawing and the skin's bitmap file. The state's caption is the built-in text of the
// picture's hint in the line table.
struct PlayerFace {
  const char* picture;
  QSize size;
  PlayerGlyph glyph;
  const char* skinFile;

  QString caption() const;
  int hintLine() const;  // the language file's line of the hint
};

// A toolbar button: a panel that shows one of its pictures at a time, takes the hover colour, and reports
// left presses, releases and clicks, and right clicks.
class PlayerButton : public QWidget {
  Q_OBJECT
 public:
  PlayerButton(const QString& name, std::vector<PlayerFace> faces, QWidget* parent);
  // Shows the face with this caption (the button's state); text() is the caption shown.
  void setText(const QString& caption);
  QString text() const;
  const std::vector<ui::Picture*>& pictures() const { return pictures_; }
  const std::vector<PlayerFace>& faces() const { return faces_; }

 signals:
  void pressed();
  void released();
  void clicked();
  void rightClicked();
  void hovered();

 protected:
  bool event(QEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;

 private:
  std::vector<PlayerFace> faces_;
  std::vector<ui::Picture*> pictures_;
  int shown_ = 0;
  bool down_ = false;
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

// Owned by the panel it fills; lays the controls out on the panel's resizes.
class PlayerToolbar : public QObject {
  Q_OBJECT
 public:
  static constexpr int kHeight = 58;       // two rows of 27-pixel pictures
  static constexpr int kStripWidth = 300;  // what the strip's buttons need
  static constexpr int kStripTop = 30;
  static constexpr int kTabWidth = 10;
  static constexpr int kScrollStep = 30;
  static constexpr int kNewWindowWidth = 25;  // the viewer's "open in new window" button
  static constexpr int kHoverResetMs = 750;
  static constexpr std::uint32_t kGrey = 0x808080;

  // setup gives the hover colours; panel is the engine's `musik_panel`.
  PlayerToolbar(const SetupRecord& setup, QWidget* panel);
  // The panel's resize: the bar, the lock panel, the strip and whether the scroll tabs show.
  void layout();
  // The tabs: "<" moves the strip left while its end is hidden, ">" right while its start is.
  void leftTabPressed();
  void rightTabPressed();
  void resetHoverLooks();
  // Every button with its pictures, for the skin.
  std::vector<PlayerButton*> buttons() const;

  QWidget* panel;
  PercentBar* bar;
  PlayerButton* mode;      // "Track Position" / "Sound Volume"
  ui::Picture* menuArrow;  // tb09_menu
  QWidget* strip;          // musik_controll
  QLabel* percent;
  PlayerButton *play, *begin, *back, *stop, *forward, *end, *rule, *repeat;
  QWidget* lockPanel;  // musik_lock
  PlayerButton* lock;
  QLabel* leftTab;   // "<"
  QLabel* rightTab;  // ">"

 signals:
  void menuArrowClicked();

 private:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void hovered(PlayerButton* button);
  int visibleRight() const;
  void colourTabs();

  const SetupRecord& setup_;
  QTimer* t_unselected1_ = nullptr;
};

}  // namespace tulm::media
