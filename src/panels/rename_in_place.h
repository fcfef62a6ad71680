// Renaming the focused item of a panel in place: the name is edited over the list and the entry renamed beside
// itself, never over another entry.
#pragma once

#include <QString>
#include <functional>

namespace tulm {

class FilePanel;

// Renames folder/oldName to folder/newName. An empty or unchanged name does nothing; a name that is no single
// entry name, or one that exists already (also when it appears meanwhile), is refused. Returns "" when the entry
// was renamed or nothing was asked, otherwise the message for the user.
QString renameEntry(const QString& folder, const QString& oldName, const QString& newName);

class RenameInPlace {
 public:
  using Report = std::function<void(const QString& message)>;
  explicit RenameInPlace(Report report) : report_(std::move(report)) {}

  // Opens the editor on the panel's focused item; when it ends, renames, reads the folder anew and keeps the
  // renamed item focused.
  void start(FilePanel& panel);

 private:
  Report report_;
};

}  // namespace tulm
