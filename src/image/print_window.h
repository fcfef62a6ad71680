// The Print Image window TForm5: the page preview, the paper, its orientation and colour, the printed size and
// the position of the shown picture, and printing the page off the user-interface thread.
#pragma once

#include <QDialog>
#include <QFutureWatcher>
#include <QPointer>
#include <QSize>
#include <functional>
#include <memory>

#include "image/print_layout.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPageLayout;

namespace tulm {

class MessageWindow;

namespace ui {
class PrintTarget;
}

namespace image {

class PrintPreview;

class PrintWindow : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kPrinted = 1;
  static constexpr int kCancelled = 999;
  static constexpr int kClientWidth = 470;
  static constexpr int kClientHeight = 259;

  // Where the page goes once yes is pressed: a printer set up for the page, or nothing when the user called
  // printing off. The window sets the page's paper on it afterwards.
  using PrinterSource = std::function<std::unique_ptr<ui::PrintTarget>(QWidget* parent, const QPageLayout& page)>;

  explicit PrintWindow(MessageWindow* messages, QWidget* parent = nullptr);
  ~PrintWindow() override;

  // The picture to print is the one this image control shows; the page is drawn at once.
  void set_params(QLabel* control);
  // set_params, then the window modally; the answer is kPrinted or kCancelled.
  int showFor(QLabel* control);

  void draw();
  void yesClick();
  void noClick();
  int answer() const { return answer_; }

  // The default prints on the system's default printer, and asks for a destination (a PDF file among them)
  // when there is none.
  void setPrinterSource(PrinterSource source) { printerSource_ = std::move(source); }
  bool printing() const { return watcher_.isRunning(); }
  void waitForPrinting();

  PrintPreview& preview() const { return *print_; }
  // The page as it would be printed now.
  PrintLayout layout() const;

 signals:
  // A page went to the printer (ok) or the printer reported an error.
  void printFinished(bool ok);

 private:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void enterPressed();
  void comandChosen();
  void offsetEdited(QLineEdit* edit);
  void paperChanged();
  void pickPaperColour();
  void showPaperColour(const QColor& colour);
  void printed();

  QPointer<MessageWindow> messages_;
  PrintPreview* print_;
  QGroupBox* RadioGroup1_;
  QButtonGroup* sizes_;
  QComboBox* comand_;
  QGroupBox* RadioGroup2_;
  QButtonGroup* positions_;
  QComboBox* ComboBox1_;
  QLineEdit* Edit1_;
  QLineEdit* Edit2_;
  QLabel* text2_;
  QComboBox* ComboBox2_;
  QLabel* Label1_;
  QComboBox* ComboBox3_;
  QLabel* Panel1_;
  QLabel* yes_;
  QLabel* no_;

  QPointer<QLabel> control_;
  QSize pictureSize_;
  int answer_ = 0;
  PrinterSource printerSource_;
  std::shared_ptr<ui::PrintTarget> printer_;  // the printer of the running job, shared with the worker
  QFutureWatcher<bool> watcher_;
};

}  // namespace image
}  // namespace tulm
