// The extra video window.
#include "media/video_window.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

#include "core/language_table.h"
#include "media/main_player.h"
#include "media/video_geometry.h"

namespace tulm::media {

namespace {
QLabel* stripButton(QWidget* parent, const char* name, const char* caption, const QString& hint, int x) {
  auto* b = new QLabel(caption, parent);
  b->setObjectName(name);
  b->setToolTip(hint);
  b->setGeometry(x, 1, 10, 10);
  b->setAlignment(Qt::AlignCenter);
  b->setStyleSheet("color: white; font-size: 8px;");
  return b;
}

// Runs an action when a strip button is clicked; owned by the button.
class ClickFilter : public QObject {
 public:
  ClickFilter(QWidget* button, std::function<void()> action) : QObject(button), action_(std::move(action)) {
    button->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonRelease) {
      action_();
      return true;
    }
    return false;
  }
  std::function<void()> action_;
};
}  // namespace

VideoWindow::VideoWindow(QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName("TForm3");
  setWindowTitle("Video");
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::darkGray);
  setPalette(p);
  resize(363 + 6, 245 + 6);
  auto* strip = new QWidget(this);
  strip->setObjectName("Panel6");
  strip->setGeometry(3, 3, 363, 12);
  new ClickFilter(stripButton(strip, "Panel2", "F", builtInText(3, "Panel2", TextTarget::Hint), 1),
                  [this] { fullScreenToggle(); });
  new ClickFilter(stripButton(strip, "Panel3", "M", builtInText(3, "Panel3", TextTarget::Hint), 15), [this] {
    minusWindow();
    minusWindow();
  });
  new ClickFilter(stripButton(strip, "Panel4", "P", builtInText(3, "Panel4", TextTarget::Hint), 31), [this] {
    plusWindow();
    plusWindow();
  });
  new ClickFilter(stripButton(strip, "Panel5", "X", builtInText(3, "Panel5", TextTarget::Hint), 55),
                  [this] { close(); });
  host_ = new QWidget(this);
  host_->setObjectName("Panel1");
  host_->setAutoFillBackground(true);
  QPalette black = host_->palette();
  black.setColor(QPalette::Window, Qt::black);
  host_->setPalette(black);
  if (QScreen* s = QGuiApplication::primaryScreen()) move(s->geometry().center() - rect().center());
}

QSize VideoWindow::screenSize() const {
  QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
  return s ? s->geometry().size() : QSize(1280, 800);
}

void VideoWindow::resizeEvent(QResizeEvent*) {
  if (auto* strip = findChild<QWidget*>("Panel6")) strip->setGeometry(3, 3, width() - 6, 12);
  host_->setGeometry(3, 15, std::max(1, width() - 6), std::max(1, height() - 18));
}

void VideoWindow::open() {
  if (isVisible() || !player_ || !player_->exists()) return;
  show();
  raise();
  activateWindow();
  player_->moveTo(host_);
  player_->fitVideo();
  emit opened();
}

void VideoWindow::resizeTo(QSize size) {
  resize(size);
  if (player_) player_->fitVideo();
}

void VideoWindow::minusWindow() { resizeTo(smallerStep(size(), player_ ? player_->naturalSize() : QSize())); }
void VideoWindow::plusWindow() {
  resizeTo(largerStep(size(), player_ ? player_->naturalSize() : QSize(), screenSize()));
}

void VideoWindow::fullScreenToggle() {
  setGeometry(media::fullScreenToggle(geometry(), player_ ? player_->naturalSize() : QSize(), screenSize()));
  if (player_) player_->fitVideo();
}

void VideoWindow::keyPressEvent(QKeyEvent* e) {
  if ((e->key() == Qt::Key_Left || e->key() == Qt::Key_Right) && !e->isAutoRepeat() && arrowDownMs_ == 0)
    arrowDownMs_ = QDateTime::currentMSecsSinceEpoch();
  switch (e->key()) {
    case Qt::Key_Escape:
      close();
      break;
    case Qt::Key_Space:
      if (player_) player_->playPauseClick();
      break;
    case Qt::Key_Home:
      if (player_) player_->beginClick();
      break;
    case Qt::Key_Up:
      if (player_) player_->previousClick();
      break;
    case Qt::Key_Down:
      if (player_) player_->endClick();
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      fullScreenToggle();
      break;
    case Qt::Key_H:
      emit mainWindowToggleRequested();
      activateWindow();
      break;
    default:
      QWidget::keyPressEvent(e);
  }
}

void VideoWindow::keyReleaseEvent(QKeyEvent* e) {
  if ((e->key() == Qt::Key_Left || e->key() == Qt::Key_Right) && !e->isAutoRepeat() && arrowDownMs_ != 0) {
    const qint64 held = QDateTime::currentMSecsSinceEpoch() - arrowDownMs_;
    arrowDownMs_ = 0;
    if (player_) player_->setposmusik(int(e->key() == Qt::Key_Left ? -held : held));
    return;
  }
  QWidget::keyReleaseEvent(e);
}

void VideoWindow::mousePressEvent(QMouseEvent* e) { pressedAt_ = e->position().toPoint(); }

void VideoWindow::mouseMoveEvent(QMouseEvent* e) {
  if (!(e->buttons() & Qt::LeftButton)) return;
  const QPoint to = pos() + e->position().toPoint() - pressedAt_;
  move(std::max(0, to.x()), std::max(0, to.y()));
}

void VideoWindow::mouseDoubleClickEvent(QMouseEvent*) { fullScreenToggle(); }

void VideoWindow::wheelEvent(QWheelEvent* e) {
  if (e->angleDelta().y() < 0)
    minusWindow();
  else if (e->angleDelta().y() > 0)
    plusWindow();
}

void VideoWindow::closeEvent(QCloseEvent* e) {
  QWidget::closeEvent(e);
  emit closed();
}

}  // namespace tulm::media
