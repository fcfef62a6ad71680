// Test entry point: one QApplication for the whole executable, offscreen and silent unless told otherwise.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "panels/file_panel.h"
#include "panels/listing_worker.h"
#include "platform/secret_store.h"
#include "platform/session.h"
#include "platform/shell.h"

namespace {

// No test reaches the desktop or ends the session, also one that forgot to install its own fake: these
// stand in for the real backends for the whole run (a test's own fake replaces them for its scope).
class NoDesktop : public tulm::platform::Shell {
 public:
  bool openDocument(const QString&, const QString&) override { return true; }
  bool startProgram(const QString&, const QStringList&, const QString&) override { return true; }
};

class NoSessionEnd : public tulm::platform::Session {
 public:
  bool end(End, Privilege) override { return false; }
};

// No test reaches the user's keyring or session bus: without a test's own store there is none.
class NoKeyring : public tulm::platform::SecretStore {
 public:
  Answer lookup(const QString&) override { return {}; }
  Answer store(const QString&, const QString&, const QString&) override { return {}; }
  Answer remove(const QString&) override { return {}; }
};

}  // namespace

// Under AddressSanitizer and UBSan (the TULM_SANITIZE build) every report ends the test executable with a
// failure, UBSan says where, and LeakSanitizer skips only the third-party leaks listed in the suppressions file.
// The runtimes read these before main, for the test run and for ctest's listing of the tests alike; options in
// the environment still add to them. A build without sanitizers never calls them.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
  return "halt_on_error=1:detect_leaks=1";
}
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_options() {
  return "suppressions=" TULM_TEST_SOURCE_DIR "/tests/sanitizer/lsan.supp:print_suppressions=0";
}
extern "C" __attribute__((visibility("default"), used)) const char* __ubsan_default_options() {
  return "halt_on_error=1:print_stacktrace=1";
}

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Players in tests make no sound on a real device and draw no video unless a test asks for it.
  if (qEnvironmentVariableIsEmpty("TULM_MPV_AO")) qputenv("TULM_MPV_AO", "null");
  if (qEnvironmentVariableIsEmpty("TULM_MPV_VO")) qputenv("TULM_MPV_VO", "null");
  if (qEnvironmentVariableIsEmpty("TULM_BUILD_BIN")) qputenv("TULM_BUILD_BIN", TULM_TEST_BUILD_BIN);
  // The bridges to Qt's network, serial port, printing and OpenGL modules are the build's, beside its program.
  if (qEnvironmentVariableIsEmpty("TULM_BRIDGE_DIR")) qputenv("TULM_BRIDGE_DIR", qgetenv("TULM_BUILD_BIN") + "/lib");
  // The network chat of a whole-program test listens on a free port, never on the chat's fixed one.
  if (qEnvironmentVariableIsEmpty("TULM_CHAT_PORT")) qputenv("TULM_CHAT_PORT", "0");
  if (qEnvironmentVariableIsEmpty("TULM_SOURCE_DIR")) qputenv("TULM_SOURCE_DIR", TULM_TEST_SOURCE_DIR);
  // A program started by a test that lives past the automatic update check asks the loopback discard port,
  // never the maker's server.
  qputenv("TULM_UPDATE_SERVER", "http://127.0.0.1:9");
  // What the desktop keeps per user (registrations, defaults, caches) goes to a folder of this run.
  QTemporaryDir userFolders;
  for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
    const QString folder = userFolders.path() + "/" + QString(name).toLower();
    QDir().mkpath(folder);
    qputenv(name, folder.toUtf8());
  }
  NoDesktop noDesktop;
  NoSessionEnd noSessionEnd;
  NoKeyring noKeyring;
  tulm::platform::ScopedService<tulm::platform::Shell> shell(&noDesktop);
  tulm::platform::ScopedService<tulm::platform::Session> session(&noSessionEnd);
  tulm::platform::ScopedService<tulm::platform::SecretStore> keyring(&noKeyring);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  // A folder read by a test is shown as read in place even on a loaded machine; the tests of slow volumes set
  // the program's own wait back.
  tulm::FilePanel::setAnswerWaitForTests(1000);
  const int result = RUN_ALL_TESTS();
  // The panels' workers may still be reading; what they use must not go from under them.
  tulm::finishListingWork(5000);
  return result;
}
