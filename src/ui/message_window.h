// The modal yes/no message window through which every part of the program asks the user a question.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <cstdint>

class QCheckBox;
class QLabel;

namespace tulm {

struct SetupRecord;
namespace ui {
class DialogKeys;
}

// The answer is the tag of the picture `yes`: 1 Yes, 999 No, 0 closed otherwise.
// Widths follow the design's outer window width: the client area is kFrameAllowance pixels narrower.
class MessageWindow : public QDialog {
  Q_OBJECT
 public:
  static constexpr int Yes = 1;
  static constexpr int No = 999;
  static constexpr int Closed = 0;
  static constexpr int kFrameAllowance = 8;  // the two window borders of the design
  static constexpr int kDesignWidth = 259;   // outer width on every show (client 251)
  static constexpr int kDesignHeight = 97;   // client height

  // setup is the program's live settings record; its colours are read when they are applied.
  explicit MessageWindow(const SetupRecord& setup, QWidget* parent = nullptr);
  ~MessageWindow() override;

  // Asks question under caption and returns the answer (Yes, No or Closed; Closed at once when the window is
  // already open, since one modal question cannot hold two). With withCheck the check box
  // "Stop show this dialog" is shown, and its state is stored in *checked afterwards.
  int ask(const QString& caption, const QString& question, bool withCheck = false, bool* checked = nullptr);
  // The question with the check box for callers that keep "no further questions" in a setting: while
  // stopAsking is set nothing is shown and the answer is Yes; otherwise stopAsking takes the check box state,
  // and the answer is Yes for Yes, or for a window closed without No while the box was ticked.
  bool confirm(const QString& caption, const QString& question, bool& stopAsking);
  // Shows only the large line under caption, without buttons, check box and question line, centred on
  // centreOn (the desktop when null); the normal controls come back afterwards. Returns the answer.
  int notice(const QString& caption, const QString& largeLine, QWidget* centreOn = nullptr);

  // The window is centred on this widget's window at the next show; null centres it on the desktop.
  void setCentreOn(QWidget* w) { centreOn_ = w; }
  int answer() const;
  // The design width of the window as it stands (client width + kFrameAllowance).
  int windowWidth() const { return width() + kFrameAllowance; }

  // The look the dialogs take from the main window at start: the label font (with its colour) for `text`,
  // `mes` and `check`, the check box then in check_text_color, and the window background.
  void applyLook(const QFont& labelFont, std::uint32_t labelColor, std::uint32_t frameColor);

  // The built-in pictures of the two buttons (a skin may replace them).
  static QPixmap defaultYesPicture();
  static QPixmap defaultNoPicture();

  QLabel* text() const { return text_; }
  QLabel* mes() const { return mes_; }
  QWidget* ye() const { return ye_; }
  QWidget* n() const { return n_; }
  QLabel* yes() const { return yes_; }
  QLabel* no() const { return no_; }
  QCheckBox* check() const { return check_; }

  void yesClick();
  void noClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormShow();
  void highlight(QWidget* hovered);

 public:
  // The parts a skin or a language replaces.
  QLabel* yesButton() const { return yes_; }
  QLabel* noButton() const { return no_; }
  QCheckBox* checkBox() const { return check_; }

 private:
  void centre();

  const SetupRecord& setup_;
  QLabel* text_;
  QLabel* mes_;
  QWidget* ye_;
  QWidget* n_;
  QLabel* yes_;
  QLabel* no_;
  QCheckBox* check_;
  ui::DialogKeys* keys_;
  QPointer<QWidget> centreOn_;
};

}  // namespace tulm
