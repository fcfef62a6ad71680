#include "ui/ext_progress_bar.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui/color.h"

namespace tulm::ui {

ExtProgressBar::ExtProgressBar(const QString& name, QWidget* parent) : QWidget(parent) { setObjectName(name); }

void ExtProgressBar::follow(std::uint64_t minimum, std::uint64_t maximum, std::uint64_t position) {
  min_ = minimum;
  max_ = std::max(maximum, min_);
  pos_ = std::clamp(position, min_, max_);
  update();
}

void ExtProgressBar::setMinimum(std::uint64_t value) {
  min_ = value;
  max_ = std::max(max_, min_);
  pos_ = std::clamp(pos_, min_, max_);
  update();
  emit progressChanged(min_, max_, pos_);
}

void ExtProgressBar::setMaximum(std::uint64_t value) {
  max_ = std::max(value, min_);
  pos_ = std::min(pos_, max_);
  update();
  emit progressChanged(min_, max_, pos_);
}

void ExtProgressBar::setPosition(std::uint64_t value) {
  const std::uint64_t clamped = std::clamp(value, min_, max_);
  if (clamped == pos_) return;
  pos_ = clamped;
  update();
  emit progressChanged(min_, max_, pos_);
}

double ExtProgressBar::percentDone() const {
  if (max_ == min_) return 100.0;
  return double(pos_ - min_) / double(max_ - min_) * 100.0;
}

void ExtProgressBar::setTextTemplate(const QString& t) {
  template_ = t;
  update();
}

QString ExtProgressBar::text() const {
  QString t = template_;
  return t.replace("$p", QString::number(static_cast<long long>(std::trunc(percentDone()))));
}

void ExtProgressBar::setShowText(bool on) {
  showText_ = on;
  update();
}

void ExtProgressBar::setColors(std::uint32_t bar, std::uint32_t background, std::uint32_t text,
                               std::uint32_t textOverBar) {
  bar_ = bar;
  back_ = background;
  text_ = text;
  textOverBar_ = textOverBar;
  update();
}

void ExtProgressBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect inner = rect().adjusted(1, 1, -1, -1);
  p.fillRect(rect(), toQColor(back_));
  const int filled = int(inner.width() * percentDone() / 100.0);
  const QRect done(inner.left(), inner.top(), filled, inner.height());
  p.fillRect(done, toQColor(bar_));
  // Single border.
  p.setPen(toQColor(bar_));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  if (!showText_) return;
  const QString t = text();
  p.setPen(toQColor(text_));
  p.setClipRect(QRect(done.right() + 1, inner.top(), inner.width() - filled, inner.height()));
  p.drawText(inner, Qt::AlignCenter, t);
  p.setPen(toQColor(textOverBar_));
  p.setClipRect(done);
  p.drawText(inner, Qt::AlignCenter, t);
}

}  // namespace tulm::ui
