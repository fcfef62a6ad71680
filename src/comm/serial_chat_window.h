// The serial chat window (TForm13): one serial port, typed lines out, polled text in.
#pragma once

#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTimer;

namespace tulm {

class TSerial;

// The poll interval while the window shows and after it was put away; each poll takes at most 50 bytes.
inline constexpr int kSerialPollShownMs = 3500;
inline constexpr int kSerialPollHiddenMs = 10000;
inline constexpr int kSerialReadLimit = 50;

class SerialChatWindow : public QWidget {
  Q_OBJECT
 public:
  explicit SerialChatWindow(QWidget* parent = nullptr);
  ~SerialChatWindow() override;

  bool portOpen() const { return serial_ != nullptr; }
  // The open port's number (1 to 5), 0 while closed.
  int openPortNumber() const;

  void Button1Click();  // opens or closes the port, then back to typing
  void Button3Click();  // hides the window; the port stays open and is polled slowly
  void Panel1Click();   // clears the conversation
  void otevri();        // opens the port when closed, closes it when open
  void Timer1Timer();   // one poll of the open port

 signals:
  // The tool bar indicator: shown while the port is open, with its unread picture after text came.
  void indicatorChanged(bool open, bool unread);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void openPort();
  void closePort();
  void EditWriteKeyUp(int key);
  void FormResize();
  void setIndicator(bool open, bool unread);

  std::unique_ptr<TSerial> serial_;
  bool indicatorOpen_ = false;
  bool indicatorUnread_ = false;

  QPlainTextEdit* Memo1 = nullptr;
  QLineEdit* EditWrite = nullptr;
  QSpinBox* seriale = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button3 = nullptr;
  QPushButton* Panel1 = nullptr;
  QTimer* Timer1 = nullptr;
};

}  // namespace tulm
