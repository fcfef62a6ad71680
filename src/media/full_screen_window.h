// The full-screen window "Fullscreen" (TForm8): the whole viewer area moves into it, with keys for the music
// shown there; it closes only by leaving full screen.
#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>

namespace tulm {
class MainPlayer;
class ViewerEngine;
}  // namespace tulm

namespace tulm::media {

class VideoWindow;

class FullScreenWindow : public QWidget {
  Q_OBJECT
 public:
  explicit FullScreenWindow(QWidget* mainWindow);
  // area: the viewer area `main`, which moves here and back.
  void attach(ViewerEngine* engine, QWidget* area, MainPlayer* player, VideoWindow* extra);
  void enter();
  void leave();
  bool on() const { return on_; }
  // Set by the slideshow before it enters: the file-name line and the window bar lie outside the screen.
  void setEnterWithoutChrome(bool on) { withoutChrome_ = on; }
  // Keys of an image shown here go to the image part.
  void setImageKeys(std::function<bool(QKeyEvent*)> keys) { imageKeys_ = std::move(keys); }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void placeArea();
  ViewerEngine* engine_ = nullptr;
  QPointer<QWidget> area_;
  QPointer<QWidget> areaParent_;
  QRect areaGeometry_;
  MainPlayer* player_ = nullptr;
  VideoWindow* extra_ = nullptr;
  std::function<bool(QKeyEvent*)> imageKeys_;
  bool on_ = false;
  bool withoutChrome_ = false;
  bool chromeHidden_ = false;
};

}  // namespace tulm::media
