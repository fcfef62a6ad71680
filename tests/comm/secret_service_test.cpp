// The desktop secret store's real backend on a private session bus of the test's own (its address in the test's
// temporary folder, so the user's bus and keyring are never reached): no service answers Unavailable in time, and
// a keyring daemon started there keeps, finds and deletes a secret.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "platform/secret_store.h"

namespace tulm::platform {
namespace {

using Status = SecretStore::Status;

class SecretServiceTest : public ::testing::Test {
 protected:
  // One bus for the whole executable: the desktop's D-Bus library keeps the first session bus it reaches.
  static void SetUpTestSuite() {
    if (QStandardPaths::findExecutable("dbus-daemon").isEmpty()) return;
    // A name of its own: the default one follows the application's name, which may hold spaces, and a bus
    // address cannot.
    folder = new QTemporaryDir(QDir::tempPath() + "/tulm-bus-XXXXXX");
    hadAddress = qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS");
    oldAddress = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    // No service files: nothing is started on demand, so a test decides which services the bus has.
    QFile config(folder->filePath("bus.conf"));
    if (!config.open(QIODevice::WriteOnly)) return;
    config.write(QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN\" "
                                "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                                "<busconfig><type>session</type><listen>unix:path=%1</listen><auth>EXTERNAL</auth>"
                                "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                                "<allow eavesdrop=\"true\"/><allow own=\"*\"/>"
                                "</policy></busconfig>\n")
                     .arg(folder->filePath("bus"))
                     .toUtf8());
    config.close();
    bus = new QProcess;
    bus->setStandardOutputFile(QProcess::nullDevice());
    bus->setStandardErrorFile(QProcess::nullDevice());
    bus->start("dbus-daemon", {"--config-file=" + config.fileName(), "--nofork"});
    if (!bus->waitForStarted(5000) || !QTest::qWaitFor([] { return QFile::exists(folder->filePath("bus")); }, 5000))
      return;
    address = "unix:path=" + folder->filePath("bus").toUtf8();
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
  }
  static void TearDownTestSuite() {
    if (bus) {
      bus->terminate();
      bus->waitForFinished(3000);
    }
    delete bus;
    bus = nullptr;
    if (hadAddress)
      qputenv("DBUS_SESSION_BUS_ADDRESS", oldAddress);
    else
      qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    delete folder;
    folder = nullptr;
  }
  void SetUp() override {
    if (address.isEmpty()) GTEST_SKIP() << "no dbus-daemon to run a private bus";
  }

  static QTemporaryDir* folder;
  static QProcess* bus;
  static QByteArray address;
  static QByteArray oldAddress;
  static bool hadAddress;
};
QTemporaryDir* SecretServiceTest::folder = nullptr;
QProcess* SecretServiceTest::bus = nullptr;
QByteArray SecretServiceTest::address;
QByteArray SecretServiceTest::oldAddress;
bool SecretServiceTest::hadAddress = false;

TEST_F(SecretServiceTest, ABusWithoutAServiceIsNoStore) {
  auto store = desktopSecretStore(std::chrono::seconds(5));
  QElapsedTimer took;
  took.start();
  const SecretStore::Answer answer = store->lookup("k");
  EXPECT_EQ(answer.status, Status::Unavailable);
  EXPECT_FALSE(answer.reason.startsWith("Cannot load")) << answer.reason.toStdString();  // the library was there
  EXPECT_EQ(store->store("k", "label", "pw").status, Status::Unavailable);
  EXPECT_EQ(store->remove("k").status, Status::Unavailable);
  EXPECT_LT(took.elapsed(), 15000);
}

TEST_F(SecretServiceTest, AServiceThatNeverAnswersIsGivenUpAtTheTimeout) {
  QProcess service;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromUtf8(address));
  service.setProcessEnvironment(env);
  service.start("/usr/bin/python3", {qEnvironmentVariable("TULM_SOURCE_DIR") + "/tests/comm/hung_secret_service.py"});
  if (!service.waitForStarted(5000) || !service.waitForReadyRead(10000) || !service.readLine().startsWith("ready"))
    GTEST_SKIP() << "python3 with its D-Bus module could not serve: " << service.readAllStandardError().toStdString();
  auto store = desktopSecretStore(std::chrono::milliseconds(500));
  for (int round = 0; round < 2; ++round) {
    QElapsedTimer took;
    took.start();
    const SecretStore::Answer answer = round == 0 ? store->lookup("k") : store->store("k", "label", "pw");
    EXPECT_EQ(answer.status, Status::Unavailable) << round;
    EXPECT_EQ(answer.reason, "no answer in time") << round;
    EXPECT_LT(took.elapsed(), 5000) << round;  // the bus's own limit would be 25 seconds
  }
  service.closeWriteChannel();
  if (!service.waitForFinished(3000)) service.kill();
  service.waitForFinished(1000);
}

TEST_F(SecretServiceTest, AKeyringDaemonKeepsFindsAndDeletesASecretAndRefusesWhileLocked) {
  const QString daemon = QStandardPaths::findExecutable("gnome-keyring-daemon");
  if (daemon.isEmpty()) GTEST_SKIP() << "no gnome-keyring-daemon";
  QTemporaryDir home;
  for (const char* sub : {"data", "run", "config"}) QDir(home.path()).mkpath(sub);
  QFile::setPermissions(home.filePath("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromUtf8(address));
  env.insert("HOME", home.path());
  env.insert("XDG_DATA_HOME", home.filePath("data"));
  env.insert("XDG_CONFIG_HOME", home.filePath("config"));
  env.insert("XDG_RUNTIME_DIR", home.filePath("run"));
  env.remove("DISPLAY");
  QProcess keyring;
  keyring.setProcessEnvironment(env);
  // --unlock reads the new login keyring's password from its input and makes it the default collection.
  keyring.start(daemon, {"--foreground", "--unlock", "--components=secrets"});
  ASSERT_TRUE(keyring.waitForStarted(5000));
  keyring.write("test keyring password");
  keyring.closeWriteChannel();

  auto store = desktopSecretStore(std::chrono::seconds(5));
  SecretStore::Answer first;
  // The daemon takes its name on the bus a moment after it starts.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        first = store->lookup("smtp-password:/a folder");
        return first.status != Status::Unavailable;
      },
      15000))
      << first.reason.toStdString();
  EXPECT_EQ(first.status, Status::NotFound);
  EXPECT_EQ(store->store("smtp-password:/a folder", "Tulm test", "pä$$ wörd").status, Status::Done);
  const SecretStore::Answer found = store->lookup("smtp-password:/a folder");
  EXPECT_EQ(found.status, Status::Found);
  EXPECT_EQ(found.secret, "pä$$ wörd");
  EXPECT_EQ(store->lookup("smtp-password:/another folder").status, Status::NotFound);
  EXPECT_EQ(store->remove("smtp-password:/a folder").status, Status::Done);
  EXPECT_EQ(store->lookup("smtp-password:/a folder").status, Status::NotFound);

  // Locked, with nobody to answer its unlock prompt (no display): a store is refused, and a lookup finds
  // nothing it could show.
  ASSERT_EQ(store->store("smtp-password:/a folder", "Tulm test", "kept").status, Status::Done);
  QProcess lock;
  lock.setProcessEnvironment(env);
  lock.start("/usr/bin/python3",
             {"-c",
              "import dbus\n"
              "s = dbus.Interface(dbus.SessionBus().get_object('org.freedesktop.secrets', '/org/freedesktop/secrets'),"
              " 'org.freedesktop.Secret.Service')\n"
              "s.Lock([s.ReadAlias('default')])\n"});
  ASSERT_TRUE(lock.waitForFinished(10000));
  if (lock.exitCode() == 0) {
    const SecretStore::Answer locked = store->store("smtp-password:/a folder", "Tulm test", "new");
    EXPECT_EQ(locked.status, Status::Unavailable) << locked.reason.toStdString();
    const SecretStore::Answer hidden = store->lookup("smtp-password:/a folder");
    EXPECT_NE(hidden.status, Status::Found) << hidden.secret.toStdString();
  }

  keyring.terminate();
  if (!keyring.waitForFinished(3000)) keyring.kill();
  keyring.waitForFinished(1000);
}

}  // namespace
}  // namespace tulm::platform
