// The Image Options window TForm19: the save quality, the resolution and the TIF/GIF encoding of the shown image.
#pragma once

#include <QDialog>

#include "image/image_save_rules.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace tulm {

struct SetupRecord;

namespace image {

class ImageOptionsWindow : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kAccepted = 1;
  static constexpr int kCancelled = 999;

  explicit ImageOptionsWindow(const SetupRecord& setup, QWidget* parent = nullptr);

  // Shows the options modally and gives back what they are once it closes: the corrected numbers after Yes, the
  // shown ones after No (or the window closed).
  ImageOptions ask(const ImageOptions& current);

  void yesClick();
  void noClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormShow();
  void hover(QWidget* backing);
  ImageOptions shownValues() const;

  const SetupRecord& setup_;
  QLineEdit* Edit1_;
  QLineEdit* Edit2_;
  QLineEdit* Edit3_;
  QRadioButton* choices_[5];
  QWidget* ye_;
  QWidget* n_;
  QLabel* yes_;
  QLabel* no_;
  // The edits and the choice as they were shown, for No.
  QString keptQuality_, keptDpiX_, keptDpiY_;
  int keptChoice_ = 0;
};

}  // namespace image
}  // namespace tulm
