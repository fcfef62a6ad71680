// Reading and writing the settings files: whole records, the text-mode panels file, path.dat, ver.ver.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/settings_records.h"

namespace tulm {

// Reads a record file into rec. Returns false when the file does not exist or is no regular file that can be read
// (the caller fills defaults). A short file fills the record from its start and leaves the rest zero; extra bytes
// are ignored.
bool readRecordFile(const QString& path, void* rec, int size);
// Writes a record whole, owner-only (the records hold the mail password); false when it could not be written.
bool writeRecordFile(const QString& path, const void* rec, int size);

bool readLangRecord(const QString& path, LangRecord& r);
bool readSetupRecord(const QString& path, SetupRecord& r);

// The panels file goes through C text-mode streams: every byte 10 is stored as 13 10, and read back so.
QByteArray encodeTextMode(const QByteArray& bytes);
QByteArray decodeTextMode(const QByteArray& bytes);
bool readPanelsRecord(const QString& path, PanelsRecord& r);
bool writePanelsRecord(const QString& path, const PanelsRecord& r);

// data/path.dat: the left folder, a line feed, the right folder, nothing after it.
QByteArray encodePathFile(const QString& left, const QString& right);
struct PathReplay {
  QStringList leftLines;  // every line ended by a line feed, applied in turn to the left panel
  QString rightLine;      // the text after the last line feed, for the right panel
};
PathReplay parsePathFile(const QByteArray& bytes);
// Nothing when the file is missing, no regular file, or far longer than two paths can be.
std::optional<PathReplay> readPathFile(const QString& path);

// The title from data/ver.ver: "Tulm commander 2." and the file's first character ("0" when it has none).
QString titleFromVersionFile(const QString& path);

}  // namespace tulm
