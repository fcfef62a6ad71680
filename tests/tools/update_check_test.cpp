// The update check against a loopback web server: the request, the version rules, the questions, the
// check box that stops the automatic check, and the addresses it may open.
#include "tools/update_check.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include "core/settings_records.h"
#include "fake_shell.h"
#include "program_folder_fixture.h"
#include "ui/message_window.h"

namespace tulm {
namespace {

// Answers every request with one body and keeps the requests it saw.
class VersionServer {
 public:
  VersionServer() {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* s = server_.nextPendingConnection()) {
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
          request += s->readAll();
          if (!request.contains("\r\n\r\n")) return;
          s->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) +
                   "\r\nConnection: close\r\n\r\n" + body);
          s->disconnectFromHost();
        });
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
      }
    });
  }
  QString base() const { return "http://127.0.0.1:" + QString::number(server_.serverPort()); }
  QByteArray body;
  QByteArray request;

 private:
  QTcpServer server_;
};

class UpdateCheckTest : public test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    // A proxy of the environment must not carry the requests off the machine.
    qputenv("no_proxy", "127.0.0.1,localhost");
    writeFile("data/ver.ver", "4");
    writeFile("data/update.dat", (server_.base() + "\r\n").toUtf8());
    check_ = std::make_unique<UpdateCheck>(setup_, &message_, nullptr);
    check_->setNotifier([this](const QString& text) { notices_ << text; });
    answerer_.setInterval(5);
    QObject::connect(&answerer_, &QTimer::timeout, [this] { answerQuestions(); });
    answerer_.start();
  }
  void TearDown() override {
    check_.reset();
    ProgramFolderTest::TearDown();
  }
  // Runs one check to its end; the message window's question, if any, is answered by `answer`.
  void run(bool automatic) {
    int before = finished_;
    auto c = QObject::connect(check_.get(), &UpdateCheck::checkFinished, [this] { ++finished_; });
    automatic ? check_->t_webTimer() : check_->Update1Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished_ > before; }, 20000));
    QObject::disconnect(c);
  }
  // Every question is answered (so a fault that asks once too often fails instead of waiting), with `yes`
  // and the check box as set, and its texts are kept.
  void answerWith(bool yes, bool tick = false) {
    yes_ = yes;
    tick_ = tick;
  }
  void answerQuestions() {
    if (QApplication::activeModalWidget() != &message_) return;
    asked_ << message_.windowTitle() + "|" + message_.text()->text() + "|" +
                  (message_.check()->isVisible() ? "check" : "nocheck");
    message_.check()->setChecked(tick_);
    yes_ ? message_.yesClick() : message_.noClick();
  }

  VersionServer server_;
  SetupRecord setup_{};
  MessageWindow message_{setup_};
  test::ScopedRecordingShell shell_;
  std::unique_ptr<UpdateCheck> check_;
  QStringList notices_, asked_;
  int finished_ = 0;
  bool yes_ = false, tick_ = false;
  QTimer answerer_;
};

TEST_F(UpdateCheckTest, ANewerVersionIsOfferedAndOneOfItsAddressesOpened) {
  server_.body = "5\r\nhttp://a.example/1\r\nhttp://a.example/2\r\nhttps://a.example/3\r\n";
  answerWith(true);
  run(false);
  EXPECT_TRUE(server_.request.startsWith("GET //tcommander//ver.ini HTTP/1.1\r\n")) << server_.request.left(60).data();
  EXPECT_TRUE(server_.request.contains("\r\nUser-Agent: InetURL/1.0\r\n"));
  EXPECT_EQ(readFile("data/ver.ini"), server_.body);
  EXPECT_EQ(asked_, QStringList{"Update Tulm Veruduved?|Download new version: 2.5?|nocheck"});
  ASSERT_EQ(shell_.calls.size(), 1u);
  EXPECT_TRUE(shell_.calls[0].target.startsWith("http")) << shell_.calls[0].target.toStdString();
  EXPECT_TRUE(notices_.isEmpty());
}

TEST_F(UpdateCheckTest, TheSameVersionIsReportedOnDemandOnlyAndANonNumberEndsSilently) {
  writeFile("data/ver.ver", "5");
  server_.body = "5\r\nhttp://a/1\r\nhttp://a/2\r\nhttp://a/3\r\n";
  run(true);
  EXPECT_TRUE(notices_.isEmpty());
  run(false);
  EXPECT_EQ(notices_, QStringList{"Update Tulm Veruduved : no found."});
  server_.body = "five\r\nhttp://a/1\r\n";
  run(false);
  run(true);
  EXPECT_EQ(notices_.size(), 1);
  EXPECT_TRUE(shell_.calls.empty());
}

TEST_F(UpdateCheckTest, AnUnreachableServerIsReportedOnDemandOnly) {
  QTcpServer closed;
  closed.listen(QHostAddress::LocalHost, 0);
  const quint16 port = closed.serverPort();
  closed.close();
  writeFile("data/update.dat", ("http://127.0.0.1:" + QString::number(port)).toUtf8());
  run(true);
  EXPECT_TRUE(notices_.isEmpty());
  run(false);
  EXPECT_EQ(notices_, QStringList{"Update server not found."});
}

TEST_F(UpdateCheckTest, TheAutomaticQuestionsCheckBoxStopsLaterAutomaticChecks) {
  server_.body = "7\r\nhttp://a/1\r\nhttp://a/2\r\nhttp://a/3\r\n";
  answerWith(false, true);
  run(true);
  EXPECT_EQ(asked_, QStringList{"Update Tulm Veruduved?|Download new version: 2.7?|check"});
  EXPECT_EQ(setup_.auto_update_off, 1);
  EXPECT_TRUE(shell_.calls.empty()) << "No opens nothing";
  run(true);
  EXPECT_EQ(asked_.size(), 1) << "switched off: no question";
}

TEST_F(UpdateCheckTest, OnlyWebAddressesFromTheVersionFileAreOpened) {
  server_.body = "9\r\nfile:///etc/passwd\r\njavascript:alert(1)\r\n/usr/bin/xterm\r\n";
  answerWith(true);
  for (int i = 0; i < 3; ++i) run(false);
  EXPECT_EQ(asked_.size(), 3);
  EXPECT_TRUE(shell_.calls.empty());
  EXPECT_TRUE(isWebAddress("https://example.org/x"));
  EXPECT_FALSE(isWebAddress("http:///nohost"));
  EXPECT_EQ(updateAddress("https://s.example", "ver.ini"), "https://s.example//tcommander//ver.ini");
}

TEST_F(UpdateCheckTest, TheServerIsTheSettingsFileElseTheEnvironmentsAddress) {
  EXPECT_EQ(updateServerBase(), server_.base());
  QFile::remove(path("data/update.dat"));
  EXPECT_EQ(updateServerBase(), "http://127.0.0.1:9") << "the test main's loopback address";
}

}  // namespace
}  // namespace tulm
