// The alarm clock: the record files byte for byte, the editor's rules, and the check firing due alarms.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <optional>

#include "core/settings_records.h"
#include "fake_session.h"
#include "fake_sound.h"
#include "modal.h"
#include "program_folder_fixture.h"
#include "tools/alarm_record.h"
#include "tools/alarm_window.h"
#include "ui/message_window.h"

namespace tulm {
namespace {

using End = platform::Session::End;
using Privilege = platform::Session::Privilege;

const QDateTime kNow(QDate(2030, 5, 17), QTime(14, 30, 20));

TEST(AlarmRecord, TenTwentySixOnTheTenthOfOctoberGainsThreeBytesAndReadsBack) {
  const calenrd a = makeAlarm("Meeting", QDateTime(QDate(2031, 10, 10), QTime(10, 26)), true, ShutDownPc);
  const QByteArray file = encodeAlarm(a);
  ASSERT_EQ(file.size(), 284 + 3);
  // Each byte 10 (day, month, hour) is preceded by a 13; 26 is ordinary data.
  EXPECT_EQ(file.mid(256, 6), QByteArray("\r\n\0\0\0\r", 6));
  EXPECT_EQ(file.mid(275, 5), QByteArray("\x1a\0\0\0\x01", 5)) << "minute 26 follows the three 13s";
  const auto back = decodeAlarm(file);
  ASSERT_TRUE(back);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&*back), 284), QByteArray(reinterpret_cast<const char*>(&a), 284));
  EXPECT_EQ(back->minute, 26);
  EXPECT_EQ(alarmName(*back), "Meeting");
  EXPECT_FALSE(decodeAlarm(file.left(280))) << "a short file holds no alarm";
}

TEST(AlarmRecord, DueAndFutureCompareToTheMinute) {
  const calenrd a = makeAlarm("x", QDateTime(QDate(2030, 5, 17), QTime(14, 30)), false, 0);
  EXPECT_TRUE(alarmDue(a, kNow));
  EXPECT_FALSE(alarmInFuture(a, kNow)) << "the current minute is already old";
  EXPECT_FALSE(alarmDue(a, kNow.addSecs(-60)));
  EXPECT_TRUE(alarmInFuture(a, kNow.addSecs(-60)));
  // Year before month before day: 1 June of the year before is older than 17 May.
  EXPECT_TRUE(alarmDue(makeAlarm("y", QDateTime(QDate(2029, 6, 1), QTime(0, 0)), false, 0), kNow));
}

TEST(AlarmRecord, LongNamesAreCutToWholeCharacters) {
  const calenrd a = makeAlarm(QString(200, QChar(0x00e9)), kNow, false, 0);  // 400 bytes in UTF-8
  EXPECT_EQ(alarmName(a), QString(127, QChar(0x00e9)));
}

class AlarmFiles : public test::ProgramFolderTest {
 protected:
  QString folder() const { return path("data/Alarm"); }
  static calenrd at(const QString& name, int minute, int action = ShowMessage) {
    return makeAlarm(name, QDateTime(QDate(2030, 5, 17), QTime(14, minute)), false, action);
  }
};

TEST_F(AlarmFiles, SavedAlarmsLoadInOrderAndALineWithoutRecordIsDropped) {
  saveAlarms(folder(), {at("one", 31), at("two", 32), at("three", 33)});
  EXPECT_EQ(readFile("data/Alarm/alarmer.dat"), "one\r\ntwo\r\nthree\r\n");
  QFile::remove(folder() + "/alarm1.dat");
  const auto alarms = loadAlarms(folder());
  ASSERT_EQ(alarms.size(), 2u);
  EXPECT_EQ(alarmName(alarms[0]), "one");
  EXPECT_EQ(alarmName(alarms[1]), "three");
}

TEST_F(AlarmFiles, NoAlarmsDeletesTheOldFilesAndWritesNone) {
  saveAlarms(folder(), {at("one", 31), at("two", 32)});
  saveAlarms(folder(), {});
  EXPECT_TRUE(QDir(folder()).entryList(QDir::Files).isEmpty());
}

class AlarmClock : public AlarmFiles {
 protected:
  void SetUp() override {
    AlarmFiles::SetUp();
    QDir().mkpath(folder());
  }
  std::unique_ptr<AlarmWindow> open() {
    auto w = std::make_unique<AlarmWindow>(setup_);
    w->timer()->stop();  // the tests run the check themselves
    w->setClock([this] { return now_; });
    w->setCloseMain([this] { ++mainClosed_; });
    w->setReporter([this](const QString& text) { reports_ << text; });
    return w;
  }
  QStringList names(const AlarmWindow& w) const {
    QStringList n;
    for (int i = 0; i < w.list()->count(); ++i) n << w.list()->item(i)->text();
    return n;
  }
  SetupRecord setup_{};
  QDateTime now_ = kNow;
  int mainClosed_ = 0;
  QStringList reports_;
};

TEST_F(AlarmClock, DeletingTheSecondOfThreeLeavesTheFirstAndTheThirdInListAndFiles) {
  saveAlarms(folder(), {at("one", 40), at("two", 41), at("three", 42)});
  auto w = open();
  EXPECT_EQ(names(*w), (QStringList{"one", "two", "three"}));
  w->list()->setCurrentRow(1);
  w->Panel1Click();
  EXPECT_EQ(names(*w), (QStringList{"one", "three"}));
  w->save();
  EXPECT_EQ(readFile("data/Alarm/alarmer.dat"), "one\r\nthree\r\n");
  EXPECT_FALSE(exists("data/Alarm/alarm2.dat"));
  EXPECT_EQ(alarmName(*decodeAlarm(readFile("data/Alarm/alarm1.dat"))), "three");
}

TEST_F(AlarmClock, PassedAlarmsFireAtTheFirstCheckAfterStartAndTwoDueTogetherBothGo) {
  saveAlarms(folder(), {at("early", 10, CloseProgram), at("later", 50, CloseProgram)});
  auto w = open();
  w->Timer1Timer();
  EXPECT_EQ(mainClosed_, 1);
  ASSERT_EQ(w->alarms().size(), 1u);
  EXPECT_EQ(alarmName(w->alarms()[0]), "later");

  // Two messages due in the same minute come one after the other, each removed once seen.
  saveAlarms(folder(), {at("first", 29), at("second", 30)});
  w = open();
  MessageWindow message(setup_);
  w->setMessageWindow(&message, nullptr);
  QStringList seen;
  std::optional<test::ModalAction> answerSecond;
  test::ModalAction answerFirst("TForm2", [&](QWidget* box) {
    seen << box->windowTitle() + "|" + message.mes()->text();
    answerSecond.emplace("TForm2", [&](QWidget* b) {
      seen << b->windowTitle();
      static_cast<MessageWindow*>(b)->noClick();
    });
    static_cast<MessageWindow*>(box)->noClick();
  });
  w->Timer1Timer();
  EXPECT_EQ(seen, (QStringList{"first|first", "second"}));
  EXPECT_TRUE(w->alarms().empty());
  EXPECT_TRUE(w->timer()->isActive()) << "the check goes on after messages";
}

TEST_F(AlarmClock, AnAlarmForTheNextMinuteFiresWhenTheClockReachesIt) {
  saveAlarms(folder(), {at("soon", 31, CloseProgram)});
  auto w = open();
  w->Timer1Timer();
  EXPECT_EQ(mainClosed_, 0);
  now_ = QDateTime(kNow.date(), QTime(14, 31, 0));
  w->Timer1Timer();
  EXPECT_EQ(mainClosed_, 1);
}

TEST_F(AlarmClock, SessionActionsCloseTheProgramFirstAndReachTheSessionWithTheirFlags) {
  writeFile("data/message.wav", "RIFF");
  test::RecordingSound sound;
  platform::ScopedService<platform::Sound> sounds(&sound);
  struct Case {
    int action;
    std::vector<test::RecordingSession::Call> calls;
  } cases[] = {
      {RestartPc, {{End::Reboot, Privilege::Without}, {End::Reboot, Privilege::With}}},
      {LogOffUser, {{End::LogOff, Privilege::Without}}},
      {ShutDownPc, {{End::PowerOff, Privilege::Without}, {End::PowerOff, Privilege::With}}},
  };
  for (const Case& c : cases) {
    test::ScopedRecordingSession session;
    calenrd a = at("act", 30, c.action);
    a.sound = true;
    saveAlarms(folder(), {a});
    auto w = open();
    int closedBefore = -1;
    session.accept = [&](End, Privilege) {
      closedBefore = mainClosed_;
      return false;
    };
    mainClosed_ = 0;
    w->Timer1Timer();
    EXPECT_EQ(session.calls, c.calls) << "action " << c.action;
    EXPECT_EQ(closedBefore, 1) << "the main window closes (and saves) before the session ends";
    EXPECT_TRUE(w->alarms().empty());
  }
  EXPECT_EQ(sound.waves.size(), 3);
  EXPECT_TRUE(sound.waves.value(0).endsWith("data/message.wav"));
}

TEST_F(AlarmClock, EditorRefusesTheCurrentMinuteAndChangeOverwritesInPlace) {
  saveAlarms(folder(), {at("one", 40), at("two", 41)});
  auto w = open();
  w->Panel2Click();
  auto* panel = w->findChild<QWidget*>("Panel5");
  ASSERT_FALSE(panel->isHidden());
  EXPECT_EQ(w->findChild<QLineEdit*>("Edit1")->text(), "Alarm");
  EXPECT_EQ(w->findChild<QSpinBox*>("minut")->value(), 30);
  w->Panel7Click();
  EXPECT_EQ(reports_, QStringList{"Time-Date is old!"});
  EXPECT_FALSE(panel->isHidden());
  w->findChild<QSpinBox*>("minut")->setValue(31);
  w->Panel7Click();
  EXPECT_TRUE(panel->isHidden());
  EXPECT_EQ(names(*w), (QStringList{"one", "two", "Alarm"}));

  w->list()->setCurrentRow(0);
  w->Panel3Click();
  EXPECT_EQ(w->findChild<QSpinBox*>("minut")->value(), 40);
  w->findChild<QLineEdit*>("Edit1")->setText("renamed");
  w->Panel7Click();
  EXPECT_EQ(names(*w), (QStringList{"renamed", "two", "Alarm"}));
  EXPECT_EQ(w->alarms()[0].minute, 40);
}

TEST_F(AlarmClock, EnterAndEscapeActOnTheEditorWhileItIsShownElseClose) {
  auto w = open();
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  w->Panel2Click();
  w->findChild<QSpinBox*>("hodin")->setValue(15);
  auto* edit = w->findChild<QLineEdit*>("Edit1");
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(w->alarms().size(), 1u) << "Enter confirmed the editor";
  EXPECT_TRUE(w->isVisible());
  w->Panel2Click();
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_TRUE(w->findChild<QWidget*>("Panel5")->isHidden());
  EXPECT_TRUE(w->isVisible());
  QTest::keyClick(w->list(), Qt::Key_Escape);
  EXPECT_FALSE(w->isVisible());
}

}  // namespace
}  // namespace tulm
