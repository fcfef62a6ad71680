// The libraries only some commands need are loaded by their first use, not by the start: a started program has
// mapped neither libmpv nor libcurl, nor Qt's network, serial port, printing and OpenGL modules (this test links
// none of them); the first clip maps libmpv, the first mail libcurl, the network chat Qt Network; where one is
// missing the player and the mail say so.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDataStream>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>

#include "app/startup.h"
#include "app/viewer_attachment.h"
#include "comm/serial_chat_port.h"
#include "comm/smtp_client.h"
#include "comm/tcp_chat_window.h"
#include "core/curl_library.h"
#include "core/message_texts.h"
#include "image/print_window.h"
#include "media/main_player.h"
#include "media/media_player.h"
#include "media/mpv_library.h"
#include "modal.h"
#include "program_folder_fixture.h"
#include "shell/main_window.h"
#include "ui/command_registry.h"
#include "ui/message_window.h"
#include "viewers/viewer_engine.h"
#include "wave_file.h"

namespace tulm {
namespace {

bool mapped(const char* library) {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(QByteArray("/") + library);
}

// A loopback port bound and not listening for as long as it lives: a connection there is refused.
class ClosedPort {
 public:
  ClosedPort() {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
      port_ = ntohs(address.sin_port);
  }
  ~ClosedPort() {
    if (fd_ >= 0) ::close(fd_);
  }
  int port() const { return port_; }

 private:
  int fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int port_ = 0;
};

comm::SmtpOutcome sendToClosedPort() {
  const ClosedPort closed;
  EXPECT_NE(closed.port(), 0);
  comm::SmtpSettings settings;
  settings.host = QStringLiteral("127.0.0.1");
  settings.port = closed.port();
  settings.connectTimeoutSeconds = 5;
  comm::MailMessage message;
  message.from = QStringLiteral("me@example.org");
  message.to = QStringLiteral("you@example.org");
  message.subject = QStringLiteral("hello");
  const std::atomic<bool> stop{false};
  return comm::sendOverSmtp(
      settings, message, [](const QString&) {}, stop);
}

class LibrariesOnDemandTest : public test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    installShippedResources();  // the extension lists that make a .wav music
    writeFile("data/ver.ver", "5");
    writeFile("work/tone.wav", test::pcmWave(2000, 2000));
  }
  std::unique_ptr<RunningProgram> start() {
    std::unique_ptr<RunningProgram> running = startProgram({});
    running->mainWindow->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(running->mainWindow.get()));
    return running;
  }
  void play(RunningProgram& running) {
    running.viewer->engine->open(path("work/tone.wav"), {}, {}, {}, ForceKind::None, true);
  }
};

TEST_F(LibrariesOnDemandTest, AStartMapsNeitherLibraryTheFirstClipMapsLibmpvAndTheFirstMailLibcurl) {
  if (!qEnvironmentVariableIsEmpty("TULM_MPV_LIBRARY")) GTEST_SKIP() << "the libraries are replaced";
  std::unique_ptr<RunningProgram> running = start();
  EXPECT_FALSE(mapped("libmpv.so"));
  EXPECT_FALSE(mapped("libcurl.so"));

  play(*running);
  ASSERT_TRUE(QTest::qWaitFor([&] { return running->program.find<MainPlayer>()->control(); }, 5000));
  media::MediaPlayer* player = running->program.find<MainPlayer>()->control();
  ASSERT_TRUE(QTest::qWaitFor([&] { return player->PlayState() == media::MediaPlayer::State::Playing; }, 5000));
  EXPECT_TRUE(mapped("libmpv.so"));
  EXPECT_FALSE(mapped("libcurl.so"));

  const comm::SmtpOutcome outcome = sendToClosedPort();
  EXPECT_FALSE(outcome.sent);
  EXPECT_FALSE(outcome.error.startsWith("Cannot load")) << outcome.error.toStdString();
  EXPECT_TRUE(mapped("libcurl.so"));
}

TEST_F(LibrariesOnDemandTest, MissingLibrariesShowThePlayersErrorAndTheMailsReasonAndTheWindowsTheirs) {
  if (qEnvironmentVariableIsEmpty("TULM_MPV_LIBRARY")) {
    // The libraries are looked for once per process: a child of our own looks for ones that do not exist.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TULM_MPV_LIBRARY", "libtulm-absent-mpv.so.2");
    env.insert("TULM_CURL_LIBRARY", "libtulm-absent-curl.so.4");
    env.insert("TULM_BRIDGE_DIR", "/nonexistent-tulm-bridges");
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=LibrariesOnDemandTest."
                 "MissingLibrariesShowThePlayersErrorAndTheMailsReasonAndTheWindowsTheirs"});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    return;
  }
  std::unique_ptr<RunningProgram> running = start();
  play(*running);
  auto* caption = running->mainWindow->findChild<QLabel*>("video_caption");
  ASSERT_NE(caption, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return caption->isVisible(); }, 5000));
  EXPECT_FALSE(running->program.find<MainPlayer>()->exists());
  EXPECT_EQ(caption->text(), messageText(MessageLine::ErrorOpenMedia));

  const comm::SmtpOutcome outcome = sendToClosedPort();
  EXPECT_FALSE(outcome.sent);
  EXPECT_TRUE(outcome.error.startsWith("Cannot load libcurl (libtulm-absent-curl.so.4): "))
      << outcome.error.toStdString();

  // Without the bridges: the network chat listens all the same and says in its window why it cannot talk.
  ASSERT_TRUE(running->program.commands().run(CommandId::NetworkChat));
  auto* network = running->program.windows().get<TcpChatWindow>(14);
  EXPECT_TRUE(network->listening());
  const QString why = "Cannot load the network library (/nonexistent-tulm-bridges/tulm_net.so): ";
  EXPECT_TRUE(network->findChild<QPlainTextEdit*>("Memo2")->toPlainText().startsWith(why));
  network->connectTo("127.0.0.1");
  EXPECT_FALSE(network->conversationOpen());
  EXPECT_TRUE(network->findChild<QPlainTextEdit*>("Memo1")->toPlainText().startsWith(why));
  // The serial chat's port and the printed picture say theirs.
  try {
    TSerial port(1);
    ADD_FAILURE() << "a port opened without the serial port library";
  } catch (const SerialLibraryMissing& e) {
    EXPECT_TRUE(QString(e.what()).startsWith("Cannot load the serial port library (")) << e.what();
  }
  auto* messages = static_cast<MessageWindow*>(running->window(2));
  image::PrintWindow print(messages, running->mainWindow.get());
  QString line;
  test::ModalAction report("TForm2", [&](QWidget* w) {
    line = w->findChild<QLabel*>("mes")->text();
    static_cast<QDialog*>(w)->reject();
  });
  print.yesClick();
  EXPECT_TRUE(line.startsWith("Cannot load the printing library (/nonexistent-tulm-bridges/tulm_print.so): "))
      << line.toStdString();
  EXPECT_NE(print.answer(), image::PrintWindow::kPrinted);
}

// The program's start as main() runs it, the other windows made after the first paint: the network chat is
// listening by then, and still none of these modules is mapped.
TEST_F(LibrariesOnDemandTest, AStartMapsNoneOfTheModulesForChatSerialPortsPrintingAndVideoTheChatMapsNetwork) {
  const char* const modules[] = {"libQt6Network.so", "libQt6SerialPort.so", "libQt6PrintSupport.so", "libQt6OpenGL.so",
                                 "libQt6OpenGLWidgets.so"};
  for (const char* module : modules) ASSERT_FALSE(mapped(module)) << module << " is linked into the tests";
  std::unique_ptr<RunningProgram> running = startProgram({}, OtherWindows::AfterFirstPaint);
  running->mainWindow->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(running->mainWindow.get()));
  ASSERT_TRUE(QTest::qWaitFor([&] { return running->program.windows().created(); }, 5000));
  auto* network = running->program.windows().get<TcpChatWindow>(14);
  ASSERT_TRUE(network->listening());
  for (const char* module : modules) EXPECT_FALSE(mapped(module)) << module;

  // Opening the chat shows this machine's addresses, which Qt Network finds.
  ASSERT_TRUE(running->program.commands().run(CommandId::NetworkChat));
  EXPECT_TRUE(mapped("libQt6Network.so"));
  EXPECT_TRUE(network->findChild<QPlainTextEdit*>("Memo2")->toPlainText().startsWith("User Is "));
}

// A library that is there but lacks a function fails as a whole: no table with a hole in it is handed out. (The
// real libraries' tables are complete where the clip plays and the mail reaches the connection, above.)
TEST(LibraryLoading, AMissingFileOrFunctionFailsWithTheReason) {
  struct Case {
    const char* file;
    const char* reason;
  };
  const Case cases[] = {
      {"libtulm-absent.so.1", "Cannot load %1 (libtulm-absent.so.1): "},
      {"libz.so.1", "Cannot load %1 (libz.so.1): no "},
  };
  for (const Case& c : cases) {
    QString mpvError, curlError;
    EXPECT_FALSE(media::loadMpvLibrary(c.file, &mpvError)) << c.file;
    EXPECT_TRUE(mpvError.startsWith(QString(c.reason).arg("libmpv"))) << mpvError.toStdString();
    EXPECT_FALSE(loadCurlLibrary(c.file, &curlError)) << c.file;
    EXPECT_TRUE(curlError.startsWith(QString(c.reason).arg("libcurl"))) << curlError.toStdString();
  }
}

}  // namespace
}  // namespace tulm
