// A one-line label that shows a text too long for it cut in the middle, keeping both ends readable.
#pragma once

#include <QLabel>

namespace tulm::ui {

class ElidedLabel : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;

  // Room kept free at the right edge (for a button that lies over the label).
  void setRightMargin(int pixels);
  // The text as it is drawn; text() stays the whole text.
  QString shownText() const;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  int rightMargin_ = 0;
};

}  // namespace tulm::ui
