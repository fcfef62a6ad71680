// Two network chats talking over loopback, a refused connection, a flooding peer and the connect prompt.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTextBlock>
#include <memory>

#include "chat_test_support.h"
#include "comm/chat_text.h"
#include "comm/tcp_chat_window.h"
#include "fake_sound.h"
#include "modal.h"
#include "program_folder_fixture.h"
#include "ui/controls.h"

namespace tulm {
namespace {

// A port nobody listens on right now, for the chats to use.
quint16 freePort() {
  QTcpServer probe;
  EXPECT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
  return probe.serverPort();
}

class TcpChatTest : public test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    writeFile("data/chat.wav", "RIFF");
    port_ = freePort();
    // `a` takes the port first; `b` finds it in use, as a second copy on one machine does, and connects out.
    a_ = std::make_unique<TcpChatWindow>(nullptr, port_);
    b_ = std::make_unique<TcpChatWindow>(nullptr, port_);
  }
  void TearDown() override {
    b_.reset();
    a_.reset();
    ProgramFolderTest::TearDown();
  }

  static void type(TcpChatWindow& chat, const QString& text) {
    auto* edit = chat.findChild<QLineEdit*>("EditWrite");
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }
  // b connects to a; both sides show their connect lines.
  void connectBToA() {
    b_->connectTo("127.0.0.1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return test::lastLine(a_.get()).startsWith("Connect to: "); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return test::lastLine(b_.get()).startsWith("Connect to: "); }, 5000));
  }

  test::FixedUser user_;
  platform::ScopedService<platform::User> userService_{&user_};
  test::RecordingSound sound_;
  platform::ScopedService<platform::Sound> soundService_{&sound_};
  quint16 port_ = 0;
  std::unique_ptr<TcpChatWindow> a_, b_;
};

TEST_F(TcpChatTest, ListensFromTheStartAndASecondCopyOnTheSamePortDoesNot) {
  EXPECT_TRUE(a_->listening());
  EXPECT_FALSE(b_->listening());    // the port in use is no error shown
  EXPECT_EQ(chatPortSetting(), 0);  // the test run asks for a free port in place of the fixed one
  EXPECT_EQ(kDefaultChatPort, 1024);
}

TEST_F(TcpChatTest, ConnectsAndTalksBothWays) {
  test::memo(a_.get())->appendPlainText("an earlier conversation");
  QSignalSpy aIndicator(a_.get(), &TcpChatWindow::indicatorChanged);
  connectBToA();
  // The accepting side starts a fresh conversation with the peer's dotted address.
  EXPECT_EQ(test::memoLines(a_.get()), QStringList({"Connect to: 127.0.0.1"}));
  EXPECT_TRUE(a_->accepting());
  EXPECT_FALSE(b_->accepting());
  for (TcpChatWindow* chat : {a_.get(), b_.get()}) {
    EXPECT_TRUE(chat->conversationOpen());
    EXPECT_EQ(chat->findChild<QPushButton*>("Button1")->text(), "Disconnect");
  }
  ASSERT_FALSE(aIndicator.isEmpty());
  EXPECT_EQ(aIndicator.last(), QVariantList({true, true}));

  type(*b_, "hello there");
  EXPECT_EQ(test::lastLine(b_.get()), "alice <<< hello there");
  EXPECT_TRUE(b_->findChild<QLineEdit*>("EditWrite")->text().isEmpty());
  ASSERT_TRUE(QTest::qWaitFor([&] { return test::lastLine(a_.get()) == "alice >>> hello there"; }, 5000));
  EXPECT_EQ(sound_.waves, QStringList({path("data/chat.wav")}));

  type(*a_, "hi back");
  EXPECT_EQ(aIndicator.last(), QVariantList({true, false}));  // typing reads the unread mark away
  ASSERT_TRUE(QTest::qWaitFor([&] { return test::lastLine(b_.get()) == "alice >>> hi back"; }, 5000));

  // Without "Sound" a message arrives silently.
  b_->findChild<QCheckBox*>("musik")->setChecked(false);
  type(*a_, "quiet");
  ASSERT_TRUE(QTest::qWaitFor([&] { return test::lastLine(b_.get()) == "alice >>> quiet"; }, 5000));
  EXPECT_EQ(sound_.waves.size(), 2);
}

TEST_F(TcpChatTest, PeerLeavingThenConnectingOutUsesTheNewConnection) {
  connectBToA();
  b_->Button1Click();  // b disconnects
  EXPECT_FALSE(b_->conversationOpen());
  ASSERT_TRUE(QTest::qWaitFor([&] { return test::lastLine(a_.get()) == "Disconnect..."; }, 5000));
  EXPECT_FALSE(a_->conversationOpen());
  EXPECT_EQ(a_->findChild<QPushButton*>("Button1")->text(), "Connect");
  EXPECT_TRUE(a_->listening());

  // Now a is the one who connects out: b listens instead of a.
  a_->findChild<QCheckBox*>("FileListenItem")->click();
  EXPECT_FALSE(a_->listening());
  b_->FileListenItemClick();  // "Listen" is still checked: b tries its listener again
  ASSERT_TRUE(b_->listening());
  a_->connectTo("127.0.0.1");
  ASSERT_TRUE(QTest::qWaitFor([&] { return test::lastLine(b_.get()) == "Connect to: 127.0.0.1"; }, 5000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return test::lastLine(a_.get()).startsWith("Connect to: "); }, 5000));
  EXPECT_FALSE(a_->accepting());
  type(*a_, "through the new one");
  ASSERT_TRUE(QTest::qWaitFor([&] { return test::lastLine(b_.get()) == "alice >>> through the new one"; }, 5000));
}

TEST_F(TcpChatTest, ClientSideSeesTheAcceptorDisconnectAsTheListenSwitch) {
  connectBToA();
  a_->Button1Click();  // a ends the conversation it accepted
  EXPECT_FALSE(a_->conversationOpen());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !b_->conversationOpen(); }, 5000));
  EXPECT_TRUE(test::lastLine(b_.get()).startsWith("Connect to: "));  // the client adds no line of its own
}

TEST_F(TcpChatTest, RefusedConnectionShowsTheHostAndResetsTheButton) {
  b_->setPort(freePort());
  QSignalSpy indicator(b_.get(), &TcpChatWindow::indicatorChanged);
  b_->connectTo("127.0.0.1");
  EXPECT_TRUE(b_->conversationOpen());  // connecting
  ASSERT_TRUE(QTest::qWaitFor([&] { return test::lastLine(b_.get()) == "Error connecting to:127.0.0.1"; }, 5000));
  EXPECT_FALSE(b_->conversationOpen());
  EXPECT_EQ(b_->findChild<QPushButton*>("Button1")->text(), "Connect");
  ASSERT_FALSE(indicator.isEmpty());
  EXPECT_EQ(indicator.last().first().toBool(), false);
  EXPECT_EQ(b_->rememberedHost(), "127.0.0.1");
}

TEST_F(TcpChatTest, TypingWithoutAConversationEmptiesTheLine) {
  auto* edit = a_->findChild<QLineEdit*>("EditWrite");
  QTest::keyClicks(edit, "abc");
  EXPECT_TRUE(edit->text().isEmpty());
  EXPECT_TRUE(test::memoLines(a_.get()).isEmpty());
}

TEST_F(TcpChatTest, EscapeHidesAndTheConversationStays) {
  connectBToA();
  a_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(a_.get()));
  EXPECT_TRUE(test::memo(a_.get(), "Memo2")->toPlainText().startsWith("User Is "));
  QTest::keyClick(a_->findChild<QLineEdit*>("EditWrite"), Qt::Key_Escape);
  EXPECT_FALSE(a_->isVisible());
  EXPECT_TRUE(a_->conversationOpen());
}

TEST_F(TcpChatTest, PromptConnectsToTheTypedHostAndCancelChangesNothing) {
  {
    test::ModalAction cancel("InputQuery", [](QWidget* w) { static_cast<QInputDialog*>(w)->reject(); });
    b_->Button1Click();
  }
  EXPECT_FALSE(b_->conversationOpen());
  EXPECT_TRUE(b_->rememberedHost().isEmpty());
  {
    test::ModalAction confirm("InputQuery", [](QWidget* w) {
      auto* prompt = static_cast<QInputDialog*>(w);
      EXPECT_EQ(prompt->windowTitle(), "Computer to connect to");
      EXPECT_EQ(prompt->labelText(), "Address Name:");
      prompt->setTextValue("127.0.0.1");
      prompt->accept();
    });
    b_->Button1Click();
  }
  EXPECT_EQ(b_->rememberedHost(), "127.0.0.1");
  ASSERT_TRUE(QTest::qWaitFor([&] { return test::lastLine(a_.get()) == "Connect to: 127.0.0.1"; }, 5000));
  {
    // The prompt comes pre-filled with the host typed last time.
    b_->Button1Click();  // disconnect
    test::ModalAction check("InputQuery", [](QWidget* w) {
      EXPECT_EQ(static_cast<QInputDialog*>(w)->textValue(), "127.0.0.1");
      static_cast<QInputDialog*>(w)->reject();
    });
    b_->Button1Click();
  }
}

TEST_F(TcpChatTest, APeerIsTurnedAwayWhileAConversationIsOpen) {
  connectBToA();
  QTcpSocket intruder;
  intruder.connectToHost(QHostAddress::LocalHost, port_);
  ASSERT_TRUE(QTest::qWaitFor([&] { return intruder.state() == QAbstractSocket::UnconnectedState; }, 5000));
  EXPECT_EQ(test::memoLines(a_.get()), QStringList({"Connect to: 127.0.0.1"}));
}

TEST_F(TcpChatTest, FloodingPeerIsShownInBoundedReadsAndLines) {
  QTcpSocket peer;
  peer.connectToHost(QHostAddress::LocalHost, port_);
  ASSERT_TRUE(peer.waitForConnected(5000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return a_->conversationOpen(); }, 5000));
  QByteArray flood;
  for (int i = 0; i < 100000; ++i) flood += "bob >>> message " + QByteArray::number(i);
  flood += "THE END";
  peer.write(flood);
  QTextDocument* document = test::memo(a_.get())->document();
  // The tail of the conversation, over the last reads (the marker may be split between them).
  auto tail = [document] {
    QString text;
    QTextBlock block = document->lastBlock();
    for (int n = 0; n < 3 && block.isValid(); ++n, block = block.previous()) text.prepend(block.text());
    return text;
  };
  ASSERT_TRUE(test::waitInLoop([&] { return tail().endsWith("THE END"); }, 60000));
  EXPECT_LE(document->blockCount(), kChatMemoLines);
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
    ASSERT_LE(block.text().size(), kChatReadLimit);

  // A byte 0 ends the text of its read.
  peer.write(QByteArray("shown\0hidden", 12));
  ASSERT_TRUE(QTest::qWaitFor([&] { return test::lastLine(a_.get()) == "shown"; }, 5000));
}

}  // namespace
}  // namespace tulm
