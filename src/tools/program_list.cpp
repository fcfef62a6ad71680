// Order, adding, the list file and the start of the program manager's entries.
#include "tools/program_list.h"

#include <QFileInfo>
#include <algorithm>

#include "core/line_list_file.h"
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

QStringList readProgramList(const QString& path) { return readLineListFile(path, 1 << 20); }

bool writeProgramList(const QString& path, const QStringList& list) { return writeLineListFile(path, list); }

void startProgramEntry(const QString& path) {
  const QFileInfo info(path);
  if (info.isFile() && info.isExecutable())
    platform::shell().startProgram(info.absoluteFilePath(), {}, info.absolutePath());
  else
    platform::shell().openDocument(path, info.absolutePath());
}

}  // namespace tulm
