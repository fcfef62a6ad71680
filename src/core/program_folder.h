// Where the program keeps its state: the executable's folder, or the folder TULM_HOME names.
#pragma once

#include <QString>

namespace tulm {

// The program folder without a trailing slash. Read anew on each call, so tests can move it.
QString programFolder();
// programFolder() + "/" + relative, e.g. programPath("data/setup.dat").
QString programPath(const QString& relative);

}  // namespace tulm
