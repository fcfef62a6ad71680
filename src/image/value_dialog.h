// The value dialog TForm4: asks the image operations for one number, a choice, a colour or a text.
#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tulm {

struct SetupRecord;

namespace image {

// What the caller sets before showing the dialog.
struct ValueRequest {
  enum class Layout { Value, Choice, Repair, Colour, Text, Count };
  QString caption;
  Layout layout = Layout::Value;
  QString prompt;            // over Edit1 (or the text edit)
  QString upperPrompt;       // over Edit2 or the swatch; empty hides them
  QString choice1, choice2;  // the radio buttons of Layout::Choice and Layout::Count
  // Layout::Count: the second choice is chosen, Edit1 beside it holds a count and Edit2 under the prompt a size.
  QString value;        // Edit1's text
  QString upper = "1";  // Edit2's text
  int fallback = 0, minimum = 0, maximum = 0;
};

class ValueDialog : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kAccepted = 1;
  static constexpr int kCancelled = 999;
  static constexpr int kClientWidth = 292;
  static constexpr int kClientHeight = 101;
  static constexpr int kTallHeight = 190;  // shows the colour-space list
  static constexpr int kCountHeight = 130;

  explicit ValueDialog(QWidget* parent = nullptr);

  // Shows the dialog modally; the result is kAccepted or kCancelled, and the values below.
  int ask(const ValueRequest& request);

  int value() const { return value_; }
  double upperValue() const { return upper_; }
  int colourSpace() const;
  QColor swatchColour() const { return swatch_; }
  QString text() const;
  QFont chosenFont() const { return font_; }
  QColor fontColour() const { return fontColour_; }
  QColor textBackground() const { return fontButtonColour_; }

  void yesClick();
  void noClick();

 private:
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void pickSwatchColour();
  void pickFont();
  void finish(int answer);

  QLabel* text2_;
  QLineEdit* Edit2_;
  QLabel* text_;
  QLineEdit* Edit1_;
  QRadioButton* RadioButton1_;
  QRadioButton* RadioButton2_;
  QLabel* Panel1_;
  QLineEdit* Edit3_;
  QPushButton* font_button_;
  QLabel* Label1_;
  QComboBox* color_;
  QPushButton* yes_;
  QPushButton* no_;
  ValueRequest request_;
  int answer_ = 0;
  int value_ = 0;
  double upper_ = 0;
  QColor swatch_ = Qt::red;
  QFont font_;
  QColor fontColour_ = Qt::black;
  QColor fontButtonColour_ = Qt::white;
};

}  // namespace image
}  // namespace tulm
