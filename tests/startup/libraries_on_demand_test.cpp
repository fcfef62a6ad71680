// libmpv and libcurl are loaded by their first use, not by the start: a started program has mapped neither, the
// first clip maps libmpv and the first mail libcurl; where one is missing the player and the mail say so.
#include <gtest/gtest.h>

#include <QDataStream>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTcpServer>
#include <QTest>

#include "app/startup.h"
#include "app/viewer_attachment.h"
#include "comm/smtp_client.h"
#include "core/curl_library.h"
#include "core/message_texts.h"
#include "media/main_player.h"
#include "media/media_player.h"
#include "media/mpv_library.h"
#include "program_folder_fixture.h"
#include "shell/main_window.h"
#include "viewers/viewer_engine.h"
#include "wave_file.h"

namespace tulm {
namespace {

bool mapped(const char* library) {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(QByteArray("/") + library);
}

// A loopback port nobody listens on: the send reaches the library and fails at the connection.
int closedPort() {
  QTcpServer server;
  server.listen(QHostAddress::LocalHost, 0);
  return server.serverPort();
}

comm::SmtpOutcome sendToClosedPort() {
  comm::SmtpSettings settings;
  settings.host = QStringLiteral("127.0.0.1");
  settings.port = closedPort();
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

TEST_F(LibrariesOnDemandTest, MissingLibrariesShowThePlayersErrorAndTheMailsReason) {
  if (qEnvironmentVariableIsEmpty("TULM_MPV_LIBRARY")) {
    // The libraries are looked for once per process: a child of our own looks for ones that do not exist.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TULM_MPV_LIBRARY", "libtulm-absent-mpv.so.2");
    env.insert("TULM_CURL_LIBRARY", "libtulm-absent-curl.so.4");
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=LibrariesOnDemandTest.MissingLibrariesShowThePlayersErrorAndTheMailsReason"});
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
