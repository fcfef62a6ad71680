// Where the program keeps its state: the folder TULM_HOME names, the shipped folder, or a folder of the user's own.
#pragma once

#include <QString>

namespace tulm {

// The folder that holds what ships with the program (data/, Skins/, Language/): the executable's folder, or, in
// the installed layout <prefix>/bin/tulmcommander beside <prefix>/data, the folder above it.
QString shippedFolder();
QString shippedFolderOf(const QString& executableFolder);

// The program folder without a trailing slash: TULM_HOME when set, else the shipped folder while it can be
// written (a build), else $XDG_DATA_HOME/tulmcommander (an installed program). Read anew on each call, so tests
// can move it.
QString programFolder();
// The same rule with its inputs given; dataHome is $XDG_DATA_HOME or its default ~/.local/share.
QString programFolderFor(const QString& tulmHome, const QString& shipped, bool shippedWritable,
                         const QString& dataHome);

// programFolder() + "/" + relative, e.g. programPath("data/setup.dat").
QString programPath(const QString& relative);

// Lays the shipped data/, Skins/ and Language/ into target: creates what is missing and never replaces what the
// user has, except the program's own files (the image library, the version file, the help page), which follow
// the shipped copy so that an upgrade reaches them. Empty on success, else what went wrong.
QString seedProgramFolder(const QString& shipped, const QString& target);

// At start, before anything reads a setting: a program folder of the user's own is created and seeded on first
// start (and kept current). A TULM_HOME folder is left as it is. Complains on stderr when it cannot.
void prepareProgramFolder();

}  // namespace tulm
