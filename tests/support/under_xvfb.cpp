// Running a test again in a child process under a virtual X server.
#include "under_xvfb.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

namespace tulm::test {

void runUnderXvfb(const QString& filter, const QString& screen) {
  if (qEnvironmentVariableIsSet("TULM_VIDEO_ON_SCREEN_CHILD")) GTEST_SKIP() << "no X server for the picture";
  if (QStandardPaths::findExecutable("xvfb-run").isEmpty()) GTEST_SKIP() << "xvfb-run is not installed";
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.insert("TULM_MPV_VO", "gpu");
  env.insert("TULM_MPV_AO", "null");
  env.insert("TULM_VIDEO_ON_SCREEN_CHILD", "1");
  // In a sanitizer build the child checks for leaks after the X server's OpenGL driver was unloaded: what the
  // driver kept then shows no module a suppression could name, so this child checks memory errors only.
  env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":detect_leaks=0");
  QByteArray output;
  int exitCode = -1;
  // Two tries: xvfb-run -a can lose a display number to another X server starting at the same moment.
  for (int attempt = 0; attempt < 2; ++attempt) {
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start("xvfb-run", {"-a", "-s", "-screen 0 " + screen, QCoreApplication::applicationFilePath(),
                             "--gtest_filter=" + filter});
    ASSERT_TRUE(child.waitForFinished(60000)) << "xvfb-run did not finish";
    output = child.readAll();
    exitCode = child.exitCode();
    if (!output.contains("Xvfb failed to start")) break;
  }
  EXPECT_EQ(exitCode, 0) << output.toStdString();
  EXPECT_FALSE(output.contains("[  SKIPPED ]")) << output.toStdString();
}

}  // namespace tulm::test
