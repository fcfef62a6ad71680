// What a text typed on the command line asks for: the first matching rule, and the splitting of a program line.
#pragma once

#include <QString>
#include <QStringList>

namespace tulm {

enum class CommandKind {
  Drive,         // "d:": another drive, or the other panel's folder on it
  WebAddress,    // opened in the web browser
  DriveRoot,     // "CD...": the root of the active panel's drive
  Parent,        // "CD..": the parent folder
  ChangeFolder,  // "CD name": a folder below the active one
  Remove,        // "RM name" / "DEL name": delete exactly that entry
  MakeFolder,    // "MD name": the create-folder window, preset with the name
  Program,       // one of the "e." commands
  Open,          // anything else: open a file or folder, or start a program
};

struct Command {
  CommandKind kind;
  QString argument;  // the drive letter, address, name, path, "e." command or the whole text
};

// The "e." commands of the pick list, in its order, without their "e." prefix.
const QStringList& pickListCommands();

// The first rule that matches the text.
Command classifyCommand(const QString& text);

// Splits a program line as a shell user expects: blanks separate words, single and double quotes group,
// a backslash escapes the next character outside single quotes. Nothing is expanded or interpreted.
QStringList splitCommandLine(const QString& text);

// "/x/y" is a full path; anything else is taken relative to the active folder.
bool isFullPath(const QString& name);

// What RM / DEL would delete: the entry's clean full path, or, when it must not be deleted, why not.
struct RemoveTarget {
  QString path;     // empty when refused
  QString refusal;  // the text shown instead; empty when the entry may go
};

// Texts of the refusals.
extern const char kRemoveDotsRefusal[];
extern const char kRemoveShownFolderRefusal[];

// The entry argument names, relative to activeFolder unless it is a full path. Refused: an empty argument
// (it names the folder itself), any "." or ".." part (they reach the folder or climb above it), and a path
// that is one of shownFolders or lies above one. A shell's rm refuses "." and ".." for the same reason.
RemoveTarget removeTarget(const QString& argument, const QString& activeFolder, const QStringList& shownFolders);

// Whether path is folder or one of the folders above it; both clean full paths.
bool isSameOrAbove(const QString& path, const QString& folder);

}  // namespace tulm
