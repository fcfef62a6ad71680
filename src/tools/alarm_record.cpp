// The alarm record's fields, its text-mode encoding and the files of the alarm folder.
#include "tools/alarm_record.h"

#include <QDir>
#include <QFile>
#include <cstring>
#include <tuple>

#include "core/atomic_file.h"
#include "core/line_list_file.h"
#include "core/settings_file_read.h"
#include "core/settings_files.h"

namespace tulm {
namespace {

auto minuteKey(int year, int month, int day, int hour, int minute) {
  return std::make_tuple(year, month, day, hour, minute);
}

auto minuteKey(const calenrd& a) { return minuteKey(a.year, a.month, a.day, a.hour, a.minute); }

auto minuteKey(const QDateTime& t) {
  return minuteKey(t.date().year(), t.date().month(), t.date().day(), t.time().hour(), t.time().minute());
}

QString recordPath(const QString& folder, int n) { return folder + "/alarm" + QString::number(n) + ".dat"; }

// The list and the records are small; anything larger is no file of ours.
constexpr qint64 kMaxListBytes = 1 << 20;
constexpr qint64 kMaxRecordBytes = 2 * sizeof(calenrd);

}  // namespace

calenrd makeAlarm(const QString& name, const QDateTime& when, bool sound, int action) {
  calenrd a{};
  QByteArray bytes = name.toUtf8();
  if (bytes.size() > 255) {
    // Cut before a continuation byte never splits a character.
    int cut = 255;
    while (cut > 0 && (static_cast<unsigned char>(bytes[cut]) & 0xC0) == 0x80) --cut;
    bytes.truncate(cut);
  }
  std::memcpy(a.name, bytes.constData(), bytes.size());
  a.day = when.date().day();
  a.month = when.date().month();
  a.year = when.date().year();
  a.hour = when.time().hour();
  a.minute = when.time().minute();
  a.sound = sound;
  a.action = action;
  return a;
}

QString alarmName(const calenrd& alarm) {
  return QString::fromUtf8(alarm.name, qstrnlen(alarm.name, sizeof alarm.name));
}

QDateTime alarmTime(const calenrd& alarm) {
  return QDateTime(QDate(alarm.year, alarm.month, alarm.day), QTime(alarm.hour, alarm.minute));
}

bool alarmDue(const calenrd& alarm, const QDateTime& now) { return minuteKey(alarm) <= minuteKey(now); }

bool alarmInFuture(const calenrd& alarm, const QDateTime& now) { return minuteKey(alarm) > minuteKey(now); }

QByteArray encodeAlarm(const calenrd& alarm) {
  return encodeTextMode(QByteArray(reinterpret_cast<const char*>(&alarm), sizeof alarm));
}

std::optional<calenrd> decodeAlarm(const QByteArray& bytes) {
  const QByteArray raw = decodeTextMode(bytes);
  if (raw.size() < static_cast<qsizetype>(sizeof(calenrd))) return std::nullopt;
  calenrd a;
  std::memcpy(&a, raw.constData(), sizeof a);
  // A bool holds 0 or 1; a file of another writer may hold any byte there.
  unsigned char sound;
  std::memcpy(&sound, raw.constData() + offsetof(calenrd, sound), 1);
  a.sound = sound != 0;
  if (qstrnlen(a.name, sizeof a.name) == sizeof a.name) a.name[255] = 0;
  return a;
}

std::vector<calenrd> loadAlarms(const QString& folder) {
  std::vector<calenrd> alarms;
  const QStringList lines = readLineListFile(folder + "/alarmer.dat", kMaxListBytes, LongFile::KeepStart);
  for (int n = 0; n < lines.size(); ++n) {
    const auto bytes = readSettingsFile(recordPath(folder, n), kMaxRecordBytes);
    if (!bytes) continue;
    if (auto alarm = decodeAlarm(*bytes)) alarms.push_back(*alarm);
  }
  return alarms;
}

void saveAlarms(const QString& folder, const std::vector<calenrd>& alarms) {
  QFile::remove(folder + "/alarmer.dat");
  for (int n = 0; QFile::remove(recordPath(folder, n)); ++n) {
  }
  if (alarms.empty()) return;
  QDir().mkpath(folder);
  QStringList names;
  for (const calenrd& a : alarms) names << alarmName(a);
  writeLineListFile(folder + "/alarmer.dat", names);
  for (size_t n = 0; n < alarms.size(); ++n) writeFileAtomically(recordPath(folder, int(n)), encodeAlarm(alarms[n]));
}

}  // namespace tulm
