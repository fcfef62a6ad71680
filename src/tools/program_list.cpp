// Order, adding, the list file and the start of the program manager's entries.
#include "tools/program_list.h"

#include <QFileInfo>
#include <algorithm>

#include "core/atomic_file.h"
#include "core/settings_file_read.h"
#include "platform/shell.h"

namespace tulm {

QString programFileName(const QString& path) { return path.mid(path.lastIndexOf('/') + 1); }

void sortPrograms(QStringList& list) {
  // QByteArray compares its bytes as unsigned values.
  std::stable_sort(list.begin(), list.end(), [](const QString& a, const QString& b) {
    return programFileName(a).toUtf8() < programFileName(b).toUtf8();
  });
}

bool addProgram(QStringList& list, const QString& text) {
  if (list.contains(text, Qt::CaseSensitive)) return false;
  if (text.isEmpty() || text == " ") return false;
  list.append(text);
  sortPrograms(list);
  return true;
}

QStringList readProgramList(const QString& path) {
  const auto bytes = readSettingsFile(path, 1 << 20, LongFile::Refuse);
  if (!bytes) return {};
  QString text = QString::fromUtf8(*bytes);
  text.replace("\r\n", "\n");
  QStringList lines = text.split('\n');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

bool writeProgramList(const QString& path, const QStringList& list) {
  QByteArray bytes;
  for (const QString& line : list) bytes += line.toUtf8() + "\r\n";
  return writeFileAtomically(path, bytes);
}

void startProgramEntry(const QString& path) {
  const QFileInfo info(path);
  if (info.isFile() && info.isExecutable())
    platform::shell().startProgram(info.absoluteFilePath(), {}, info.absolutePath());
  else
    platform::shell().openDocument(path, info.absolutePath());
}

}  // namespace tulm
