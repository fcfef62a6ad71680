// The alarm record calenrd (284 bytes, as the record files hold it) and the alarm files of data/Alarm.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace tulm {

#pragma pack(push, 1)
struct calenrd {
  char name[256];  // NUL-terminated, also the message text
  std::int32_t day;
  std::int32_t month;
  std::int32_t year;
  std::int32_t hour;
  std::int32_t minute;
  bool sound;
  std::uint8_t filler[3];  // written as held, ignored when read
  std::int32_t action;     // AlarmAction
};
#pragma pack(pop)

static_assert(sizeof(calenrd) == 284);
static_assert(offsetof(calenrd, name) == 0);
static_assert(offsetof(calenrd, day) == 256);
static_assert(offsetof(calenrd, month) == 260);
static_assert(offsetof(calenrd, year) == 264);
static_assert(offsetof(calenrd, hour) == 268);
static_assert(offsetof(calenrd, minute) == 272);
static_assert(offsetof(calenrd, sound) == 276);
static_assert(offsetof(calenrd, filler) == 277);
static_assert(offsetof(calenrd, action) == 280);

enum AlarmAction : std::int32_t { ShowMessage = 0, RestartPc = 1, LogOffUser = 2, ShutDownPc = 3, CloseProgram = 4 };

// A record for the minute of `when`; a name longer than the record holds is cut at a character boundary.
calenrd makeAlarm(const QString& name, const QDateTime& when, bool sound, int action);
QString alarmName(const calenrd& alarm);
QDateTime alarmTime(const calenrd& alarm);

// Compared to the minute in the order year, month, day, hour, minute.
bool alarmDue(const calenrd& alarm, const QDateTime& now);
// The edit panel takes only a time after the current minute.
bool alarmInFuture(const calenrd& alarm, const QDateTime& now);

// One record through a text-mode stream: every byte 10 becomes 13 10; reading turns the pairs back and takes
// exactly the record's bytes. Nothing when the file holds too few.
QByteArray encodeAlarm(const calenrd& alarm);
std::optional<calenrd> decodeAlarm(const QByteArray& bytes);

// data/Alarm: alarmer.dat lists the names, alarm<N>.dat holds record N. A line without its record is dropped
// so the names and the records stay in step.
std::vector<calenrd> loadAlarms(const QString& folder);
// Deletes the old files (alarmer.dat, then alarm0.dat, alarm1.dat ... until one is missing) and writes the
// alarms anew; with no alarms nothing is written.
void saveAlarms(const QString& folder, const std::vector<calenrd>& alarms);

}  // namespace tulm
