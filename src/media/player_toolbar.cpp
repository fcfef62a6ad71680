// The player toolbar's controls.
#include "media/player_toolbar.h"

#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace tulm::media {

PlayerButton::PlayerButton(const QString& name, const QString& caption, QWidget* parent) : QToolButton(parent) {
  setObjectName(name);
  setText(caption);
  setFocusPolicy(Qt::NoFocus);
  setAutoRaise(true);
  // Small enough that the whole strip fits the viewer's usual width.
  QFont f = font();
  f.setPointSizeF(7.5);
  setFont(f);
}

void PlayerButton::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::RightButton) {
    emit rightClicked();
    return;
  }
  QToolButton::mousePressEvent(e);
}

PercentBar::PercentBar(QWidget* parent) : QProgressBar(parent) {
  setObjectName("musik_percent_bar");
  setTextVisible(false);
  setRange(0, 0);
  setMaximum(1);
}

void PercentBar::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  dragging_ = true;
  emit dragged(int(e->position().x()), width());
}

void PercentBar::mouseMoveEvent(QMouseEvent* e) {
  if (dragging_) emit dragged(int(e->position().x()), width());
}

void PercentBar::mouseReleaseEvent(QMouseEvent* e) {
  if (!dragging_ || e->button() != Qt::LeftButton) return;
  dragging_ = false;
  emit released(int(e->position().x()), width());
}

namespace {
// Re-lays the toolbar whenever its panel changes size; owned by the panel.
class Relayout : public QObject {
 public:
  Relayout(QWidget* panel, PlayerToolbar* bar) : QObject(panel), bar_(bar) { panel->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Resize) bar_->layout();
    return false;
  }
  PlayerToolbar* bar_;
};
}  // namespace

PlayerToolbar::PlayerToolbar(QWidget* host) : panel(host) {
  bar = new PercentBar(panel);
  mode = new PlayerButton("musik_mode", "Track Position", panel);
  strip = new QWidget(panel);
  strip->setObjectName("musik_controll");
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);
  percent = new QLabel("100 %", strip);
  percent->setObjectName("musik_percent");
  row->addWidget(percent);
  auto add = [&](const char* name, const char* caption) {
    auto* b = new PlayerButton(name, caption, strip);
    row->addWidget(b);
    return b;
  };
  play = add("musik_play", "Play");
  begin = add("musik_begin", "Begin .. Previous");
  back = add("musik_back", "Back");
  stop = add("musik_stop", "Stop");
  forward = add("musik_forward", "Forward");
  end = add("musik_end", "End");
  rule = add("musik_rule", "Autoplay");
  repeat = add("musik_repeat", "Repead off");
  row->addStretch();
  lockPanel = new QWidget(panel);
  lockPanel->setObjectName("musik_lock");
  lock = new PlayerButton("musik_lock_button", "Lock Player", lockPanel);
  // The panel may be showing already, and children made then stay hidden until told.
  for (QWidget* w : {static_cast<QWidget*>(bar), static_cast<QWidget*>(mode), strip, lockPanel}) w->show();
  new Relayout(panel, this);
  layout();
}

void PlayerToolbar::layout() {
  const int w = panel->width();
  mode->adjustSize();
  mode->move(2, 2);
  bar->setGeometry(mode->x() + mode->width() + 6, 4, std::max(0, w - (mode->x() + mode->width()) - 10), 14);
  lock->adjustSize();
  lockPanel->setGeometry(w - lock->width() - 15, 20, lock->width() + 15, 22);
  lock->move(0, 0);
  strip->setGeometry(3, 20, std::max(0, lockPanel->x() - 6), 22);
}

}  // namespace tulm::media
