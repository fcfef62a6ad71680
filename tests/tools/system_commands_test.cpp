// The main menu's system entries in the running program: the session commands reaching the session with
// their privilege steps, My Computer, the about box, and the alarms written when the main window closes.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTest>
#include <map>

#include "app/startup.h"
#include "fake_session.h"
#include "fake_shell.h"
#include "modal.h"
#include "program_folder_fixture.h"
#include "shell/main_window.h"
#include "tools/about_box.h"
#include "tools/alarm_record.h"
#include "tools/alarm_window.h"
#include "ui/controls.h"
#include "ui/picture.h"

namespace tulm {
namespace {

using End = platform::Session::End;
using Privilege = platform::Session::Privilege;
using Call = test::RecordingSession::Call;

class SystemCommands : public test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    writeFile("data/ver.ver", "4");
    running_ = startProgram({});
  }
  void TearDown() override {
    running_.reset();
    ProgramFolderTest::TearDown();
  }
  QAction* entry(const char* name) { return ui::find<QAction>(running_->mainWindow->mainMenu(), name); }
  bool runLine(const QString& word) {
    for (const auto& c : running_->program.commands().lineCommands())
      if (c.word == word) {
        c.action();
        return true;
      }
    return false;
  }
  test::ScopedRecordingShell shell_;
  test::ScopedRecordingSession session_;
  std::unique_ptr<RunningProgram> running_;
};

TEST_F(SystemCommands, SessionEntriesTryWithoutThePrivilegeFirstAndWithItWhenRefused) {
  // A system that wants the privilege: only the privileged attempt is accepted.
  session_.accept = [](End, Privilege p) { return p == Privilege::With; };
  struct Case {
    const char* entry;
    const char* line;
    std::vector<Call> calls;
  } cases[] = {
      {"LogOffUser1", "e.logof win", {{End::LogOff, Privilege::Without}}},
      {"RestartWindows1", "e.restart win", {{End::Reboot, Privilege::Without}, {End::Reboot, Privilege::With}}},
      {"ExitWindows1", "e.exit win", {{End::PowerOff, Privilege::Without}, {End::PowerOff, Privilege::With}}},
  };
  for (const Case& c : cases) {
    session_.calls.clear();
    ASSERT_TRUE(entry(c.entry)) << c.entry;
    entry(c.entry)->trigger();
    EXPECT_EQ(session_.calls, c.calls) << c.entry;
    session_.calls.clear();
    ASSERT_TRUE(runLine(c.line)) << c.line;
    EXPECT_EQ(session_.calls, c.calls) << c.line;
  }
  // Where the user may end the session, one request is enough.
  session_.accept = [](End, Privilege) { return true; };
  session_.calls.clear();
  entry("RestartWindows1")->trigger();
  EXPECT_EQ(session_.calls, (std::vector<Call>{{End::Reboot, Privilege::Without}}));
}

TEST_F(SystemCommands, MyComputerOpensTheRootWithTheDesktopsFileManager) {
  entry("MyComputer1")->trigger();
  ASSERT_EQ(shell_.calls.size(), 1u);
  EXPECT_EQ(shell_.calls[0].kind, test::RecordingShell::Call::Document);
  EXPECT_EQ(shell_.calls[0].target, "/");
}

TEST_F(SystemCommands, TheAboutBoxShowsTheTitleOpensItsLinksAndClosesOnEnter) {
  auto* about = running_->program.windows().get<AboutBox>(12);
  ASSERT_TRUE(about);
  {
    test::ModalAction act("TForm12", [&](QWidget* box) {
      EXPECT_EQ(about->mes()->text(), "Tulm commander 2.4");
      about->Label1Click();
      about->Label2Click();
      QTest::keyClick(box, Qt::Key_Return);
    });
    entry("About1")->trigger();
  }
  EXPECT_FALSE(about->isVisible());
  ASSERT_EQ(shell_.calls.size(), 2u);
  EXPECT_TRUE(shell_.calls[0].target.startsWith("https://"));
  EXPECT_TRUE(shell_.calls[1].target.startsWith("mailto:"));
  // The title label opens it too.
  test::ModalAction act("TForm12", [&](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
  emit ui::find<ui::Picture>(running_->mainWindow.get(), "logo")->clicked();
}

TEST_F(SystemCommands, AlarmsAreWrittenWhenTheMainWindowCloses) {
  auto* alarm = running_->program.windows().get<AlarmWindow>(11);
  ASSERT_TRUE(alarm);
  alarm->timer()->stop();
  test::ModalAction act("TForm11", [&](QWidget*) {
    alarm->Panel2Click();
    alarm->findChild<QLineEdit*>("Edit1")->setText("Dentist");
    alarm->findChild<QSpinBox*>("rok")->setValue(QDate::currentDate().year() + 1);
    alarm->Panel7Click();
    alarm->Panel4Click();
  });
  entry("Clip1")->trigger();
  ASSERT_EQ(alarm->alarms().size(), 1u);
  running_->mainWindow->close();
  EXPECT_EQ(readFile("data/Alarm/alarmer.dat"), "Dentist\r\n");
  EXPECT_EQ(alarmName(*decodeAlarm(readFile("data/Alarm/alarm0.dat"))), "Dentist");
}

TEST_F(SystemCommands, TheToolsCaptionsAreOfferedToTheLanguageFile) {
  std::map<QString, int> lines;
  for (const ThemedParts::Text& t : running_->program.themes().texts())
    if (auto* w = qobject_cast<QWidget*>(t.control.data()))
      lines[w->window()->objectName() + "." + w->objectName()] = t.line;
  const std::pair<const char*, int> expected[] = {
      {"TForm11.TForm11", 9},  {"TForm11.CheckBox1", 297}, {"TForm11.RadioButton5", 300}, {"TForm11.Panel6", 308},
      {"TForm12.TForm12", 27}, {"TForm15.Panel2", 318},    {"TForm17.TForm17", 149},      {"TForm17.ok", 318}};
  for (const auto& [control, line] : expected) EXPECT_EQ(lines[control], line) << control;
}

}  // namespace
}  // namespace tulm
