// The player toolbar's controls, their pictures, the strip's scroll tabs and the hover looks.
#include "media/player_toolbar.h"

#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QToolTip>

#include "core/language_table.h"
#include "core/settings_records.h"
#include "ui/controls.h"
#include "ui/picture.h"

namespace tulm::media {

QString PlayerFace::caption() const { return builtInText(1, picture, TextTarget::Hint); }

int PlayerFace::hintLine() const {
  const LineTarget* target = findTarget(1, picture, TextTarget::Hint);
  return target ? target->line : -1;
}

PlayerButton::PlayerButton(const QString& name, std::vector<PlayerFace> faces, QWidget* parent)
    : QWidget(parent), faces_(std::move(faces)) {
  setObjectName(name);
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);
  setCursor(Qt::PointingHandCursor);
  QSize size;
  for (const PlayerFace& face : faces_) {
    auto* p = new ui::Picture(face.picture, this);
    p->setPixmap(playerPicture(face.glyph, face.size));
    p->setGeometry(0, 0, face.size.width(), face.size.height());
    p->setToolTip(face.caption());
    // The button takes the mouse: its pictures only show.
    p->setAttribute(Qt::WA_TransparentForMouseEvents);
    pictures_.push_back(p);
    size = size.expandedTo(face.size);
  }
  resize(size);
  setText(faces_.front().caption());
}

void PlayerButton::setText(const QString& caption) {
  for (int i = 0; i < int(faces_.size()); ++i)
    if (caption == faces_[i].caption()) shown_ = i;
  for (int i = 0; i < int(pictures_.size()); ++i) pictures_[i]->setVisible(i == shown_);
}

QString PlayerButton::text() const { return faces_[shown_].caption(); }

bool PlayerButton::event(QEvent* e) {
  // The hint is the shown picture's, which a language file may have replaced.
  if (e->type() == QEvent::ToolTip) {
    QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), pictures_[shown_]->toolTip(), this);
    return true;
  }
  if (e->type() == QEvent::Enter) emit hovered();
  return QWidget::event(e);
}

void PlayerButton::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::RightButton) {
    emit rightClicked();
  } else if (e->button() == Qt::LeftButton) {
    down_ = true;
    emit pressed();
  }
}

void PlayerButton::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !down_) return;
  down_ = false;
  emit released();
  if (rect().contains(e->position().toPoint())) emit clicked();
}

void PlayerButton::mouseMoveEvent(QMouseEvent*) { emit hovered(); }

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
constexpr QSize kMode(33, 27), kBig(27, 27), kSmall(25, 25);
}  // namespace

PlayerToolbar::PlayerToolbar(const SetupRecord& setup, QWidget* host) : QObject(host), panel(host), setup_(setup) {
  panel->resize(panel->width(), kHeight);
  t_unselected1_ = new QTimer(this);
  t_unselected1_->setObjectName("t_unselected1");
  t_unselected1_->setSingleShot(true);
  t_unselected1_->setInterval(kHoverResetMs);
  connect(t_unselected1_, &QTimer::timeout, this, &PlayerToolbar::resetHoverLooks);

  mode = new PlayerButton(
      "tb09",
      {{"tbi19", kMode, PlayerGlyph::Clock, "clock1.bmp"}, {"tbi20", kMode, PlayerGlyph::Speaker, "clock2.bmp"}},
      panel);
  mode->move(2, 1);
  menuArrow = new ui::Picture("tb09_menu", panel);
  menuArrow->setPixmap(playerPicture(PlayerGlyph::MenuArrow, QSize(11, 27)));
  menuArrow->setGeometry(mode->x() + mode->width(), 1, 11, 27);
  menuArrow->setCursor(Qt::PointingHandCursor);
  connect(menuArrow, &ui::Picture::clicked, this, &PlayerToolbar::menuArrowClicked);
  bar = new PercentBar(panel);

  strip = new QWidget(panel);
  strip->setObjectName("musik_controll");
  percent = new QLabel("100 %", strip);
  percent->setObjectName("musik_percent");
  percent->setGeometry(0, 0, 38, kBig.height());
  percent->setAlignment(Qt::AlignCenter);
  int x = percent->width();
  auto add = [&](const char* name, std::vector<PlayerFace> faces) {
    auto* b = new PlayerButton(name, std::move(faces), strip);
    b->move(x, (kBig.height() - b->height()) / 2);
    x += b->width() + 2;
    return b;
  };
  play = add("musik_play",
             {{"tbi21", kBig, PlayerGlyph::Play, "play.bmp"}, {"tbi32", kBig, PlayerGlyph::Pause, "pause.bmp"}});
  begin = add("musik_begin", {{"tbi22", kBig, PlayerGlyph::Previous, "previous.bmp"}});
  back = add("musik_back", {{"tbi23", kBig, PlayerGlyph::Back, "back.bmp"}});
  stop = add("musik_stop", {{"tbi24", kBig, PlayerGlyph::Stop, "stop.bmp"}});
  forward = add("musik_forward", {{"tbi25", kBig, PlayerGlyph::Forward, "forward.bmp"}});
  end = add("musik_end", {{"tbi26", kBig, PlayerGlyph::End, "end.bmp"}});
  x += 4;
  rule = add("musik_rule", {{"tbi27", kSmall, PlayerGlyph::Autoplay, "autoplay.bmp"},
                            {"tbi28", kSmall, PlayerGlyph::Autoformat, "autoformat.bmp"},
                            {"tbi29", kSmall, PlayerGlyph::NoPlay, "noplay.bmp"}});
  repeat = add("musik_repeat", {{"tbi31", kSmall, PlayerGlyph::RepeatOff, "repoff.bmp"},
                                {"tbi30", kSmall, PlayerGlyph::RepeatOn, "repon.bmp"}});
  strip->resize(kStripWidth, kBig.height());

  lockPanel = new QWidget(panel);
  lockPanel->setObjectName("musik_lock");
  // The strip runs on under the lock panel and the tabs, which cover it in the panel's colour.
  lockPanel->setAutoFillBackground(true);
  lock = new PlayerButton("musik_lock_button",
                          {{"musik_lock1", kSmall, PlayerGlyph::Unlocked, "lock1.bmp"},
                           {"musik_lock2", kSmall, PlayerGlyph::Locked, "lock2.bmp"}},
                          lockPanel);
  lock->move(8, 1);

  leftTab = new QLabel("<", panel);
  leftTab->setObjectName("musik_panel_left");
  rightTab = new QLabel(">", panel);
  rightTab->setObjectName("musik_panel_right");
  for (QLabel* tab : {leftTab, rightTab}) {
    tab->resize(kTabWidth, kBig.height());
    tab->setAlignment(Qt::AlignCenter);
    tab->setCursor(Qt::PointingHandCursor);
    tab->setAutoFillBackground(true);
    tab->installEventFilter(this);
  }
  for (PlayerButton* b : buttons()) connect(b, &PlayerButton::hovered, this, [this, b] { hovered(b); });
  // The panel may be showing already, and children made then stay hidden until told.
  for (QWidget* w :
       {static_cast<QWidget*>(bar), static_cast<QWidget*>(mode), static_cast<QWidget*>(menuArrow), strip, lockPanel})
    w->show();
  panel->installEventFilter(this);
  layout();
}

std::vector<PlayerButton*> PlayerToolbar::buttons() const {
  return {mode, play, begin, back, stop, forward, end, rule, repeat, lock};
}

int PlayerToolbar::visibleRight() const { return panel->width() - lockPanel->width(); }

void PlayerToolbar::layout() {
  const int w = panel->width();
  const int modeRight = menuArrow->x() + menuArrow->width();
  bar->setGeometry(modeRight + 4, 8, std::max(0, w - modeRight - 10), 14);
  lockPanel->setGeometry(w - lock->width() - 15, kStripTop, lock->width() + 15, strip->height());
  const int room = w - kNewWindowWidth - 13;
  if (room > kStripWidth + 4) {
    leftTab->hide();
    rightTab->hide();
    strip->move(3, kStripTop);
  } else {
    leftTab->move(0, kStripTop);
    strip->move(leftTab->width(), kStripTop);
    rightTab->move(leftTab->width() + room - 2 * kTabWidth, kStripTop);
    leftTab->show();
    rightTab->show();
    leftTab->raise();
    rightTab->raise();
    lockPanel->raise();
  }
  strip->resize(kStripWidth, strip->height());
  colourTabs();
}

void PlayerToolbar::colourTabs() {
  ui::setFontColor(rightTab, strip->x() < 3 ? 0x000000 : kGrey);
  ui::setFontColor(leftTab, strip->x() + strip->width() > visibleRight() ? 0x000000 : kGrey);
}

void PlayerToolbar::leftTabPressed() {
  if (strip->x() + strip->width() > visibleRight()) strip->move(strip->x() - kScrollStep, strip->y());
  colourTabs();
}

void PlayerToolbar::rightTabPressed() {
  if (strip->x() < 3) strip->move(strip->x() + kScrollStep, strip->y());
  colourTabs();
}

void PlayerToolbar::hovered(PlayerButton* button) {
  const std::uint32_t shown = ui::color(panel);
  const std::uint32_t hover = shown == setup_.image_view_color && shown != setup_.view_color
                                  ? setup_.image_button_hover_color
                                  : setup_.button_hover_color;
  for (PlayerButton* b : buttons()) {
    if (b == button)
      ui::setColor(b, hover);
    else
      b->setAutoFillBackground(false);  // the panel's colour shows through again
  }
  t_unselected1_->start();
}

void PlayerToolbar::resetHoverLooks() {
  for (PlayerButton* b : buttons()) b->setAutoFillBackground(false);
}

bool PlayerToolbar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == panel && event->type() == QEvent::Resize) {
    layout();
  } else if ((watched == leftTab || watched == rightTab) && event->type() == QEvent::MouseButtonPress) {
    watched == leftTab ? leftTabPressed() : rightTabPressed();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tulm::media
