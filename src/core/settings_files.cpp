#include "core/settings_files.h"

#include <cstring>

#include "core/atomic_file.h"
#include "core/settings_file_read.h"

namespace tulm {

bool readRecordFile(const QString& path, void* rec, int size) {
  const std::optional<QByteArray> bytes = readSettingsFile(path, size);
  if (!bytes) return false;
  std::memset(rec, 0, size_t(size));
  std::memcpy(rec, bytes->constData(), size_t(bytes->size()));
  return true;
}

bool writeRecordFile(const QString& path, const void* rec, int size) {
  return writeFileAtomically(path, QByteArray(static_cast<const char*>(rec), size), FileAccess::OwnerOnly);
}

bool readLangRecord(const QString& path, LangRecord& r) {
  if (!readRecordFile(path, &r, sizeof r)) return false;
  terminateTexts(r);
  return true;
}

bool readSetupRecord(const QString& path, SetupRecord& r) {
  if (!readRecordFile(path, &r, sizeof r)) return false;
  terminateTexts(r);
  return true;
}

QByteArray encodeTextMode(const QByteArray& bytes) {
  QByteArray out;
  out.reserve(bytes.size() + 4);
  for (char c : bytes) {
    if (c == '\n') out.append('\r');
    out.append(c);
  }
  return out;
}

QByteArray decodeTextMode(const QByteArray& bytes) {
  QByteArray out;
  out.reserve(bytes.size());
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    out.append(bytes[i]);
  }
  return out;
}

bool readPanelsRecord(const QString& path, PanelsRecord& r) {
  // At most two stored bytes make one record byte, so twice the size is always enough.
  const std::optional<QByteArray> stored = readSettingsFile(path, 2 * qint64(sizeof r));
  if (!stored) return false;
  std::memset(&r, 0, sizeof r);
  const QByteArray bytes = decodeTextMode(*stored).left(sizeof r);
  std::memcpy(&r, bytes.constData(), size_t(bytes.size()));
  return true;
}

bool writePanelsRecord(const QString& path, const PanelsRecord& r) {
  const QByteArray raw(reinterpret_cast<const char*>(&r), sizeof r);
  return writeFileAtomically(path, encodeTextMode(raw), FileAccess::OwnerOnly);
}

QByteArray encodePathFile(const QString& left, const QString& right) { return left.toUtf8() + '\n' + right.toUtf8(); }

PathReplay parsePathFile(const QByteArray& bytes) {
  PathReplay replay;
  QByteArray line;
  for (char c : bytes) {
    if (c == '\n') {
      replay.leftLines << QString::fromUtf8(line);
      line.clear();
    } else {
      line.append(c);
    }
  }
  replay.rightLine = QString::fromUtf8(line);
  return replay;
}

std::optional<PathReplay> readPathFile(const QString& path) {
  // Two folder paths and a line feed; a file much longer than that was not written by the program.
  constexpr qint64 kPathFileLimit = 64 * 1024;
  const std::optional<QByteArray> bytes = readSettingsFile(path, kPathFileLimit, LongFile::Refuse);
  if (!bytes) return std::nullopt;
  return parsePathFile(*bytes);
}

QString titleFromVersionFile(const QString& path) {
  char digit = '0';
  const std::optional<QByteArray> first = readSettingsFile(path, 1);
  // Only a printable first byte makes sense in a title; anything else counts as no version.
  if (first && !first->isEmpty()) {
    const auto c = static_cast<unsigned char>(first->at(0));
    if (c > 32 && c < 127) digit = char(c);
  }
  return QString("Tulm commander 2.") + QChar(digit);
}

}  // namespace tulm
