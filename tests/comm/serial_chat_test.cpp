// Two serial chats joined by a socat pty pair: connect line, split long messages, fallback port, polling.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "chat_test_support.h"
#include "comm/serial_chat_port.h"
#include "comm/serial_chat_window.h"
#include "message_box_catcher.h"

namespace tulm {
namespace {

// Sets TULM_SERIAL_PORTS for a test and puts the old value back.
class SerialPortsVariable {
 public:
  explicit SerialPortsVariable(const QString& paths)
      : had_(qEnvironmentVariableIsSet("TULM_SERIAL_PORTS")), old_(qgetenv("TULM_SERIAL_PORTS")) {
    qputenv("TULM_SERIAL_PORTS", paths.toLocal8Bit());
  }
  ~SerialPortsVariable() {
    if (had_)
      qputenv("TULM_SERIAL_PORTS", old_);
    else
      qunsetenv("TULM_SERIAL_PORTS");
  }

 private:
  bool had_;
  QByteArray old_;
};

class SerialChatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString socat = QStandardPaths::findExecutable("socat");
    if (socat.isEmpty()) GTEST_SKIP() << "socat is not installed";
    ASSERT_TRUE(dir_.isValid());
    // Names of their own: the port's lock file is named after the device, and other test runs use pairs too.
    const QString tag = QFileInfo(dir_.path()).fileName();
    portA_ = dir_.filePath("ttyA" + tag);
    portB_ = dir_.filePath("ttyB" + tag);
    socat_.start(socat, {"pty,raw,echo=0,link=" + portA_, "pty,raw,echo=0,link=" + portB_});
    ASSERT_TRUE(socat_.waitForStarted(5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(portA_) && QFileInfo::exists(portB_); }, 5000));
    ports_ = std::make_unique<SerialPortsVariable>(portA_ + ":" + portB_);
    a_ = std::make_unique<SerialChatWindow>();
    b_ = std::make_unique<SerialChatWindow>();
  }
  void TearDown() override {
    a_.reset();
    b_.reset();
    ports_.reset();
    if (socat_.state() != QProcess::NotRunning) {
      socat_.terminate();
      socat_.waitForFinished(5000);
    }
  }

  static void open(SerialChatWindow& chat, int number) {
    chat.findChild<QSpinBox*>("seriale")->setValue(number);
    chat.Button1Click();
    ASSERT_TRUE(chat.portOpen());
  }
  static void type(SerialChatWindow& chat, const QString& text) {
    auto* edit = chat.findChild<QLineEdit*>("EditWrite");
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }
  // Polls `chat` (as its timer would) until its conversation has `count` lines.
  static bool pollUntilLines(SerialChatWindow& chat, int count) {
    return QTest::qWaitFor(
        [&] {
          chat.Timer1Timer();
          return test::memoLines(&chat).size() >= count;
        },
        5000);
  }

  test::FixedUser user_;
  platform::ScopedService<platform::User> userService_{&user_};
  QTemporaryDir dir_;
  QString portA_, portB_;
  QProcess socat_;
  std::unique_ptr<SerialPortsVariable> ports_;
  std::unique_ptr<SerialChatWindow> a_, b_;
};

TEST_F(SerialChatTest, PortsAreTheListedDevicesAtMostFive) {
  EXPECT_EQ(serialPortPaths(), QStringList({portA_, portB_}));
  SerialPortsVariable many("/1,/2:/3,/4,/5,/6");
  EXPECT_EQ(serialPortPaths(), QStringList({"/1", "/2", "/3", "/4", "/5"}));
}

TEST_F(SerialChatTest, OpeningSendsTheConnectLineAndSetsThePortUp) {
  open(*b_, 2);
  QSignalSpy indicator(a_.get(), &SerialChatWindow::indicatorChanged);
  QSignalSpy bIndicator(b_.get(), &SerialChatWindow::indicatorChanged);
  open(*a_, 1);
  EXPECT_EQ(a_->openPortNumber(), 1);
  EXPECT_FALSE(a_->findChild<QSpinBox*>("seriale")->isEnabled());
  EXPECT_EQ(a_->findChild<QPushButton*>("Button1")->text(), "Disconnect");
  EXPECT_TRUE(a_->findChild<QTimer*>("Timer1")->isActive());
  ASSERT_FALSE(indicator.isEmpty());
  EXPECT_EQ(indicator.last(), QVariantList({true, false}));
  ASSERT_TRUE(pollUntilLines(*b_, 1));
  EXPECT_EQ(test::memoLines(b_.get()), QStringList({"alice connect"}));
  EXPECT_TRUE(test::memoLines(a_.get()).isEmpty());
  ASSERT_FALSE(bIndicator.isEmpty());
  EXPECT_EQ(bIndicator.last(), QVariantList({true, true}));  // text came: the unread picture

  type(*a_, "hi");
  EXPECT_EQ(test::lastLine(a_.get()), "alice >>> hi");
  ASSERT_TRUE(pollUntilLines(*b_, 2));
  EXPECT_EQ(test::lastLine(b_.get()), "alice >>> hi");

  a_->Button1Click();  // closing says goodbye
  EXPECT_FALSE(a_->portOpen());
  EXPECT_TRUE(a_->findChild<QSpinBox*>("seriale")->isEnabled());
  EXPECT_EQ(a_->findChild<QPushButton*>("Button1")->text(), "Connect");
  EXPECT_FALSE(a_->findChild<QTimer*>("Timer1")->isActive());
  ASSERT_TRUE(pollUntilLines(*b_, 3));
  EXPECT_EQ(test::lastLine(b_.get()), "alice disconnect");
}

TEST_F(SerialChatTest, LongMessageArrivesInLinesOfAtMostFiftyAndAnEmptyLineSendsNothing) {
  open(*b_, 2);
  open(*a_, 1);
  ASSERT_TRUE(pollUntilLines(*b_, 1));                                      // the connect line
  QTest::keyClick(a_->findChild<QLineEdit*>("EditWrite"), Qt::Key_Return);  // empty: nothing goes out
  EXPECT_TRUE(test::memoLines(a_.get()).isEmpty());
  const QString text(120, QChar('x'));
  type(*a_, text);
  const QString sent = "alice >>> " + text;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        b_->Timer1Timer();
        return test::memoLines(b_.get()).mid(1).join("").size() >= sent.size();
      },
      5000));
  const QStringList parts = test::memoLines(b_.get()).mid(1);
  EXPECT_EQ(parts.join(""), sent);  // the first part starts with the message: the empty line sent nothing
  EXPECT_GE(parts.size(), 3);
  for (const QString& part : parts) EXPECT_LE(part.size(), kSerialReadLimit);
}

TEST_F(SerialChatTest, MissingPortFallsBackToPortOne) {
  test::MessageBoxCatcher boxes;  // a failed fallback would wait on "Error in connect"
  open(*a_, 4);                   // only two ports are listed
  EXPECT_TRUE(boxes.texts.isEmpty());
  EXPECT_EQ(a_->openPortNumber(), 1);
  EXPECT_EQ(a_->findChild<QSpinBox*>("seriale")->value(), 1);
}

TEST_F(SerialChatTest, NoPortAtAllShowsErrorInConnect) {
  SerialPortsVariable none(dir_.filePath("no-such-device"));
  test::MessageBoxCatcher boxes;
  a_->findChild<QSpinBox*>("seriale")->setValue(3);
  a_->Button1Click();
  EXPECT_EQ(boxes.texts, QStringList({"Error in connect"}));
  EXPECT_FALSE(a_->portOpen());
  EXPECT_TRUE(a_->findChild<QSpinBox*>("seriale")->isEnabled());
  EXPECT_EQ(a_->findChild<QPushButton*>("Button1")->text(), "Connect");
  EXPECT_FALSE(a_->findChild<QTimer*>("Timer1")->isActive());
}

TEST_F(SerialChatTest, PollsEveryThreeAndAHalfSecondsShownAndTenPutAway) {
  open(*a_, 1);
  auto* timer = a_->findChild<QTimer*>("Timer1");
  a_->show();
  EXPECT_EQ(timer->interval(), kSerialPollShownMs);
  EXPECT_EQ(kSerialPollShownMs, 3500);
  a_->Button3Click();
  EXPECT_FALSE(a_->isVisible());
  EXPECT_TRUE(a_->portOpen());
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(timer->interval(), 10000);
  a_->show();
  EXPECT_EQ(timer->interval(), 3500);
  QTest::keyClick(a_->findChild<QLineEdit*>("EditWrite"), Qt::Key_Escape);
  EXPECT_FALSE(a_->isVisible());
  EXPECT_EQ(timer->interval(), 10000);
}

TEST_F(SerialChatTest, ClosingTheWindowClosesThePort) {
  open(*b_, 2);
  open(*a_, 1);
  ASSERT_TRUE(pollUntilLines(*b_, 1));  // the connect line
  a_->show();
  a_->close();
  EXPECT_FALSE(a_->portOpen());
  ASSERT_TRUE(pollUntilLines(*b_, 2));
  EXPECT_EQ(test::lastLine(b_.get()), "alice disconnect");
}

TEST_F(SerialChatTest, TypingWithThePortClosedEmptiesTheLine) {
  auto* edit = a_->findChild<QLineEdit*>("EditWrite");
  QTest::keyClicks(edit, "abc");
  EXPECT_TRUE(edit->text().isEmpty());
}

}  // namespace
}  // namespace tulm
