// Reading a language file into its numbered lines.
#include "appearance/language_file.h"

#include "core/language_table.h"
#include "core/settings_file_read.h"

namespace tulm::appearance {

namespace {
// More than a file of 432 full lines ever needs; what lies beyond is past the last line anyway.
constexpr qint64 kLargestFile = qint64(kLanguageLines) * (kLanguageLineLength + 2) * 2;
}  // namespace

QStringList splitLanguageLines(const QByteArray& bytes) {
  QStringList lines;
  lines.reserve(kLanguageLines);
  qsizetype start = 0;
  const qsizetype size = bytes.size();
  auto take = [&](qsizetype end) {
    lines.append(QString::fromLatin1(bytes.constData() + start, std::min<qsizetype>(end - start, kLanguageLineLength)));
  };
  for (qsizetype i = 0; i < size && lines.size() < kLanguageLines; ++i) {
    const char c = bytes[i];
    if (c != '\r' && c != '\n') continue;
    take(i);
    if (c == '\r' && i + 1 < size && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // The last line needs no line end.
  if (start < size && lines.size() < kLanguageLines) take(size);
  while (lines.size() < kLanguageLines) lines.append(QString());
  return lines;
}

std::optional<QStringList> readLanguageFile(const QString& programFolder, const QString& name) {
  if (name == QLatin1String("default")) return std::nullopt;
  const std::optional<QByteArray> bytes =
      readSettingsFile(programFolder + "/Language/" + name + ".lng", kLargestFile, LongFile::KeepStart);
  if (!bytes) return std::nullopt;
  return splitLanguageLines(*bytes);
}

}  // namespace tulm::appearance
