// The extra video window "Video" (TForm3): a small borderless window on top into which the player moves.
#pragma once

#include <QPointer>
#include <QWidget>

namespace tulm {
class MainPlayer;
}

namespace tulm::media {

class VideoWindow : public QWidget {
  Q_OBJECT
 public:
  explicit VideoWindow(QWidget* mainWindow);
  void setPlayer(MainPlayer* player) { player_ = player; }
  // Shows the window and moves the player into it (nothing when it is shown already).
  void open();
  QWidget* host() const { return host_; }
  void minusWindow();
  void plusWindow();
  void fullScreenToggle();
  QSize screenSize() const;

 signals:
  // The window is shown with the player in it.
  void opened();
  // The window closed and gave the player back: the main window shows again (unless full screen).
  void closed();
  // H: hide or show the main window.
  void mainWindowToggleRequested();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void resizeTo(QSize size);
  QPointer<MainPlayer> player_;
  QWidget* host_ = nullptr;  // the black panel
  QPoint pressedAt_;
  qint64 arrowDownMs_ = 0;
};

}  // namespace tulm::media
