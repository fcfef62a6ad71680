// The serial chat window: opening and closing the port, sending typed lines, polling for the peer's text.
#include "comm/serial_chat_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <stdexcept>

#include "comm/chat_keys.h"
#include "comm/chat_layout.h"
#include "comm/chat_text.h"
#include "comm/serial_chat_port.h"
#include "core/language_table.h"
#include "platform/user.h"
#include "ui/controls.h"

namespace tulm {

SerialChatWindow::SerialChatWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("TForm13");
  setWindowTitle(builtInTitle(13));
  resize(520, 340);

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  makeConversationMemo(Memo1);
  EditWrite = new QLineEdit(this);
  EditWrite->setObjectName("EditWrite");
  Label2 = new QLabel(builtInText(13, "Label2"), this);
  Label2->setObjectName("Label2");
  Label1 = new QLabel(builtInText(13, "Label1"), this);
  Label1->setObjectName("Label1");
  seriale = new QSpinBox(this);
  seriale->setObjectName("seriale");
  seriale->setRange(1, 5);
  seriale->setValue(1);
  auto button = [this](const char* name, const QString& caption, const QString& hint) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setAutoDefault(false);
    return b;
  };
  Button1 = button("Button1", builtInText(13, "Button1"), builtInText(13, "Button1", TextTarget::Hint));
  Button3 = button("Button3", builtInText(13, "Button3"), builtInText(13, "Button3", TextTarget::Hint));
  Panel1 = button("Panel1", builtInText(13, "Panel1"), {});
  ui::setTag(Button1, 0);
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(kSerialPollShownMs);

  connect(Button1, &QPushButton::clicked, this, &SerialChatWindow::Button1Click);
  connect(Button3, &QPushButton::clicked, this, &SerialChatWindow::Button3Click);
  connect(Panel1, &QPushButton::clicked, this, &SerialChatWindow::Panel1Click);
  connect(Timer1, &QTimer::timeout, this, &SerialChatWindow::Timer1Timer);
  EditWrite->installEventFilter(this);
  Memo1->installEventFilter(this);
  FormResize();
}

SerialChatWindow::~SerialChatWindow() = default;

int SerialChatWindow::openPortNumber() const { return serial_ ? serial_->number() : 0; }

void SerialChatWindow::setIndicator(bool open, bool unread) {
  if (open == indicatorOpen_ && unread == indicatorUnread_) return;
  indicatorOpen_ = open;
  indicatorUnread_ = unread;
  emit indicatorChanged(open, unread);
}

void SerialChatWindow::otevri() {
  if (serial_)
    closePort();
  else
    openPort();
}

void SerialChatWindow::openPort() {
  try {
    std::unique_ptr<TSerial> port;
    try {
      port = std::make_unique<TSerial>(seriale->value());
    } catch (const std::runtime_error&) {
      seriale->setValue(1);
      port = std::make_unique<TSerial>(1);
    }
    port->applyChatSettings();
    serial_ = std::move(port);
    Timer1->start();
    seriale->setEnabled(false);
    Button1->setText(Button1->toolTip());
    ui::setTag(Button1, 1);
    setIndicator(true, indicatorUnread_);
    serial_->write(chatBytes(platform::user().loginName() + " connect"));
  } catch (const std::exception& e) {
    serial_.reset();
    setIndicator(false, indicatorUnread_);
    Button1->setText(Button3->toolTip());
    seriale->setEnabled(true);
    ui::setTag(Button1, 0);
    Timer1->stop();
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), "Error in connect", QMessageBox::Ok,
                    this);
    // Not the port: the program could not load what it reaches ports with.
    if (dynamic_cast<const SerialLibraryMissing*>(&e)) box.setInformativeText(QString::fromStdString(e.what()));
    box.exec();
  }
}

void SerialChatWindow::closePort() {
  seriale->setEnabled(true);
  Button1->setText(Button3->toolTip());
  setIndicator(false, indicatorUnread_);
  ui::setTag(Button1, 0);
  Timer1->stop();
  serial_->write(chatBytes(platform::user().loginName() + " disconnect"));
  // The port sends what is queued as it closes.
  serial_.reset();
}

void SerialChatWindow::Button1Click() {
  otevri();
  EditWrite->setFocus();
  setIndicator(indicatorOpen_, false);
}

void SerialChatWindow::Button3Click() {
  hide();
  // Put away, the port is looked at less often.
  Timer1->setInterval(kSerialPollHiddenMs);
}

void SerialChatWindow::Panel1Click() { Memo1->clear(); }

void SerialChatWindow::Timer1Timer() {
  if (!serial_) return;
  // What has arrived since the last poll; the port reads it as it comes, so a poll never waits.
  const QByteArray bytes = serial_->read(kSerialReadLimit);
  if (bytes.isEmpty()) return;
  setIndicator(true, true);
  addChatLine(Memo1, chatTextFromBytes(bytes));
}

void SerialChatWindow::EditWriteKeyUp(int key) {
  if (key == Qt::Key_Escape) {
    Button3Click();
    return;
  }
  if (!serial_) {
    EditWrite->clear();
    return;
  }
  const QString line = EditWrite->text();
  if (!comm::isEnterKey(key) || line.isEmpty()) return;
  serial_->clearInput();
  const QString message = platform::user().loginName() + " >>> " + line;
  serial_->write(chatBytes(message));
  addChatLine(Memo1, message);
  setIndicator(true, false);
  EditWrite->clear();
}

bool SerialChatWindow::eventFilter(QObject* watched, QEvent* event) {
  return comm::filterChatKeys(
      watched, event, EditWrite, [this](int key) { EditWriteKeyUp(key); }, [this] { Button3Click(); });
}

void SerialChatWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Timer1->setInterval(kSerialPollShownMs);
}

void SerialChatWindow::closeEvent(QCloseEvent* event) {
  // Closed with its title bar, the window ends the conversation; "Close" only puts it away.
  if (serial_) closePort();
  QWidget::closeEvent(event);
}

void SerialChatWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FormResize();
}

void SerialChatWindow::FormResize() {
  const comm::ChatColumn column = comm::layOutChat(*this, Memo1, EditWrite, 120, Label2, {Button1, Button3, Panel1});
  Label1->setGeometry(column.left, Label2->y(), 100, 14);
  seriale->setGeometry(column.left, column.memoBottom + 20, 60, EditWrite->height());
}

}  // namespace tulm
