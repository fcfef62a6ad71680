#include "app/early_answers.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

namespace tulm {
namespace {

const SessionEnvironment kX11{"", ":0", ""};
const SessionEnvironment kNoScreen{"", "", ""};

TEST(EarlyAnswers, HelpAndVersionAnswerBeforeAnyWindowAndEverythingElseStarts) {
  struct Case {
    QStringList arguments;
    SessionEnvironment environment;
    std::optional<int> exitCode;
    const char* textStart;
  };
  const Case cases[] = {
      {{"--help"}, kX11, 0, "Usage: tulmcommander"},
      {{"-h"}, kNoScreen, 0, "Usage: tulmcommander"},
      {{"/tmp/a.jpg", "--version"}, kNoScreen, 0, "tulmcommander 2."},
      {{"-v"}, kX11, 0, "tulmcommander 2."},
      {{"/tmp/a.jpg"}, kX11, std::nullopt, ""},
      {{}, {"", "", "wayland-0"}, std::nullopt, ""},
      {{}, {"offscreen", "", ""}, std::nullopt, ""},
      {{"-platform", "offscreen"}, kNoScreen, std::nullopt, ""},
      {{"--", "--help"}, kX11, std::nullopt, ""},
      {{"/tmp/a.jpg"}, kNoScreen, 1, "tulmcommander needs a graphical session"},
  };
  for (const Case& c : cases) {
    const std::optional<EarlyAnswer> answer = earlyAnswer(c.arguments, c.environment);
    const QString label = c.arguments.join(' ');
    ASSERT_EQ(answer.has_value(), c.exitCode.has_value()) << label.toStdString();
    if (!answer) continue;
    EXPECT_EQ(answer->exitCode, *c.exitCode) << label.toStdString();
    EXPECT_TRUE(answer->text.startsWith(c.textStart)) << answer->text.toStdString();
    EXPECT_EQ(answer->toError, answer->exitCode != 0) << label.toStdString();
  }
}

// The built program itself: without a display it explains itself instead of aborting in the platform plugin.
TEST(EarlyAnswers, TheProgramWithoutAScreenSaysSoAndEndsCleanly) {
  const QString program = qEnvironmentVariable("TULM_BUILD_BIN") + "/tulmcommander";
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) environment.remove(name);
  environment.insert("TULM_HOME", "/nonexistent-tulm-home");
  struct Case {
    QStringList arguments;
    int exitCode;
    const char* output;
  };
  const Case cases[] = {{{"--version"}, 0, "tulmcommander 2."}, {{}, 1, "needs a graphical session"}};
  for (const Case& c : cases) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, c.arguments);
    ASSERT_TRUE(process.waitForFinished(30000)) << program.toStdString();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), c.exitCode);
    EXPECT_TRUE((process.readAllStandardOutput() + process.readAllStandardError()).contains(c.output));
  }
}

}  // namespace
}  // namespace tulm
