// The full-screen window.
#include "media/full_screen_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include "media/main_player.h"
#include "media/video_window.h"
#include "viewers/viewer_engine.h"

namespace tulm::media {

FullScreenWindow::FullScreenWindow(QWidget* mainWindow) : QWidget(mainWindow, Qt::Window | Qt::FramelessWindowHint) {
  setObjectName("TForm8");
  setWindowTitle("Fullscreen");
  setAutoFillBackground(true);
  setWindowModality(Qt::ApplicationModal);
}

void FullScreenWindow::attach(ViewerEngine* engine, QWidget* area, MainPlayer* player, VideoWindow* extra) {
  engine_ = engine;
  area_ = area;
  player_ = player;
  extra_ = extra;
}

void FullScreenWindow::enter() {
  if (on_ || !area_) return;
  on_ = true;
  areaParent_ = area_->parentWidget();
  areaGeometry_ = area_->geometry();
  QScreen* s = QGuiApplication::primaryScreen();
  setGeometry(s ? s->geometry() : QRect(0, 0, 1280, 800));
  area_->setParent(this);
  chromeHidden_ = withoutChrome_;
  withoutChrome_ = false;
  placeArea();
  area_->show();
  show();
  raise();
  activateWindow();
  setFocus();
  // The control is made anew in the moved `video`, so its picture follows it here.
  if (player_ && player_->exists() && engine_) player_->rebuildIn(engine_->video());
}

void FullScreenWindow::leave() {
  if (!on_) return;
  on_ = false;
  hide();
  if (area_ && areaParent_) {
    area_->setParent(areaParent_);
    area_->setGeometry(areaGeometry_);
    area_->show();
  }
  if (player_ && player_->exists() && engine_) player_->rebuildIn(engine_->video());
}

void FullScreenWindow::placeArea() {
  if (!area_ || area_->parentWidget() != this) return;
  QPalette p = palette();
  p.setColor(QPalette::Window, chromeHidden_ ? Qt::black : palette().color(QPalette::Window));
  setPalette(p);
  // Without chrome the file-name line above and the window bar below lie outside the screen.
  if (chromeHidden_)
    area_->setGeometry(0, -19, width(), height() + 99);
  else
    area_->setGeometry(rect());
}

void FullScreenWindow::resizeEvent(QResizeEvent*) { placeArea(); }

void FullScreenWindow::keyPressEvent(QKeyEvent* e) {
  const int key = e->key();
  if (key == Qt::Key_Escape || (key == Qt::Key_F4 && (e->modifiers() & Qt::AltModifier))) {
    leave();
    return;
  }
  const int shown = engine_ ? engine_->get_component() : 0;
  if (shown == 3 && player_) {
    switch (key) {
      case Qt::Key_Space:
        player_->playPauseClick();
        return;
      case Qt::Key_Home:
        player_->beginClick();
        return;
      case Qt::Key_Up:
        player_->previousClick();
        return;
      case Qt::Key_Down:
        player_->endClick();
        return;
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_F:
        if (extra_) extra_->open();
        return;
      default:
        break;
    }
  }
  if (shown == 2) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F) {
      chromeHidden_ = !chromeHidden_;
      placeArea();
      return;
    }
    if (imageKeys_ && imageKeys_(e)) return;
  }
  QWidget::keyPressEvent(e);
}

void FullScreenWindow::closeEvent(QCloseEvent* e) {
  // Alt+F4 leaves full screen instead of closing the window behind the program's back (leaving hides it).
  e->ignore();
  leave();
}

}  // namespace tulm::media
