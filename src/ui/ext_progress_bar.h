// A progress bar with 64-bit minimum, maximum and position and a percent text drawn in two colours: one over
// the filled part, one over the empty part.
#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>

namespace tulm::ui {

class ExtProgressBar : public QWidget {
  Q_OBJECT
 public:
  explicit ExtProgressBar(const QString& name, QWidget* parent = nullptr);

  std::uint64_t minimum() const { return min_; }
  std::uint64_t maximum() const { return max_; }
  std::uint64_t position() const { return pos_; }
  // A minimum above the maximum lifts the maximum; the position is kept inside [minimum, maximum].
  void setMinimum(std::uint64_t value);
  // A maximum below the position pulls the position down to it.
  void setMaximum(std::uint64_t value);
  // Clamped into [minimum, maximum].
  void setPosition(std::uint64_t value);
  void stepBy(std::uint64_t delta) { setPosition(pos_ + delta); }
  // Takes all three values of another bar at once (a mirror of a bar in another window).
  void follow(std::uint64_t minimum, std::uint64_t maximum, std::uint64_t position);

  // (position - minimum) / (maximum - minimum) x 100, or 100 when both ends are equal.
  double percentDone() const;
  // "$p" in the template becomes the percent as a whole number (truncated).
  void setTextTemplate(const QString& t);
  QString textTemplate() const { return template_; }
  QString text() const;
  void setShowText(bool on);
  bool showText() const { return showText_; }

  // Colours 0x00BBGGRR: the filled part, the empty part, the text over the empty part and over the filled part.
  void setColors(std::uint32_t bar, std::uint32_t background, std::uint32_t text, std::uint32_t textOverBar);
  std::uint32_t barColor() const { return bar_; }
  std::uint32_t backgroundColor() const { return back_; }
  std::uint32_t textColor() const { return text_; }
  std::uint32_t textOverBarColor() const { return textOverBar_; }

 signals:
  // Any of the three values changed; a mirror in another window follows with follow().
  void progressChanged(std::uint64_t minimum, std::uint64_t maximum, std::uint64_t position);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  std::uint64_t min_ = 0, max_ = 100, pos_ = 0;
  QString template_ = "$p%";
  bool showText_ = true;
  std::uint32_t bar_ = 0x00800000, back_ = 0x00FFFFFF, text_ = 0x00800000, textOverBar_ = 0x00FFFFFF;
};

}  // namespace tulm::ui
