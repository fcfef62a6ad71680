// TForm21, the Options dialog: the user options of the records, the lists' look, the preview delay, and the
// language and skin choices made with the name picker.
#pragma once

#include <QDialog>
#include <map>

#include "appearance/option_values.h"

class QCheckBox;
class QLineEdit;
class QSpinBox;
class QLabel;

namespace tulm::ui {
class Picture;
}

namespace tulm::appearance {

class NamePicker;

class OptionsDialog : public QDialog {
  Q_OBJECT
 public:
  OptionsDialog(const SetupRecord& setup, QWidget* parent = nullptr);

  // The picker the language and skin images open.
  void setPicker(NamePicker* picker) { picker_ = picker; }

  // Fills the controls; the check boxes' pair rules run as if each box were clicked to its state.
  void setValues(const OptionValues& values);
  OptionValues values() const;
  // 1 after the confirm button, 0 otherwise.
  int result() const;

  void yesClick();
  void noClick();
  void Image1Click();
  void Image2Click();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QCheckBox* box(int number) const { return boxes_.at(number); }
  void pairRules(int caption, int strings, int exts);
  void pick(ui::Picture* image, QLabel* label, int mode);
  void highlight(QWidget* under);

  const SetupRecord& setup_;
  NamePicker* picker_ = nullptr;
  std::map<int, QCheckBox*> boxes_;
  QLineEdit* Edit1_;
  QLineEdit* Edit2_;
  QLineEdit* Edit3_;
  QSpinBox* fonts_[5];
  ui::Picture* Image1_;
  ui::Picture* Image2_;
  QLabel* Label1_;
  QLabel* Label3_;
  QWidget* ye_;
  QWidget* n_;
  QWidget* yes_;
  QWidget* no_;
};

}  // namespace tulm::appearance
