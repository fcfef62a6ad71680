// The program manager's list: full paths held in the order of their file names, stored in data/programs.dat.
#pragma once

#include <QString>
#include <QStringList>

namespace tulm {

// The text after the last "/": the caption of the path's menu entry and its sort key.
QString programFileName(const QString& path);
// Ascending by file name, compared byte by byte as unsigned values (upper case before lower case); equal
// names keep their order.
void sortPrograms(QStringList& list);
// The Add rule: an exact duplicate, an empty text or a single blank adds nothing; otherwise the text joins the
// list at the place of its file name. Returns whether it was added (the edit box is emptied either way).
bool addProgram(QStringList& list, const QString& text);

QStringList readProgramList(const QString& path);
bool writeProgramList(const QString& path, const QStringList& list);

// Starts an entry as the desktop's "open" would: a program runs, anything else opens with its program; the
// path's folder is the working folder.
void startProgramEntry(const QString& path);

}  // namespace tulm
