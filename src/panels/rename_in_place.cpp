// Renaming the focused item of a panel in place.
#include "panels/rename_in_place.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

#include "panels/caption_editor.h"
#include "panels/file_panel.h"
#include "panels/folder_model.h"
#include "platform/file_operations.h"

namespace tulm {

namespace {

bool entryExists(const QString& path) {
  const QFileInfo info(path);
  return info.exists() || info.isSymLink();  // a dangling link is an entry too
}

}  // namespace

QString renameEntry(const QString& folder, const QString& oldName, const QString& newName) {
  if (newName.isEmpty() || newName == oldName) return {};
  if (newName == "." || newName == ".." || newName.contains('/') || newName.contains(QChar(0)))
    return "Not a valid name: " + newName;
  const QString source = QDir(folder).filePath(oldName);
  const QString target = QDir(folder).filePath(newName);
  if (entryExists(target)) return "Already exists: " + newName;
  platform::FileOperationFlags flags;
  flags.silent = true;
  flags.noErrorUi = true;
  // No question is offered: without one an entry that appeared meanwhile is left alone, never replaced.
  const platform::FileOperationResult result = platform::fileOperations().move(source, target, flags, {});
  if (result.done) return {};
  if (!result.failures.empty()) return result.failures.front().reason + ": " + oldName;
  return "Already exists: " + newName;
}

void RenameInPlace::start(FilePanel& panel) {
  const int row = panel.list()->focusedRow();
  if (row < 0 || panel.root() == kNetworkRoot) return;
  CaptionEditor* editor = CaptionEditor::open(*panel.list(), row);
  if (!editor) return;
  const QPointer<FilePanel> p(&panel);
  const QString folder = panel.root();
  QObject::connect(editor, &CaptionEditor::finished, &panel,
                   [this, p, folder](const QString& oldName, const QString& newName) {
                     if (!p || newName.isEmpty() || newName == oldName) return;
                     const QString problem = renameEntry(folder, oldName, newName);
                     if (!problem.isEmpty()) {
                       if (report_) report_(problem);
                       return;
                     }
                     if (p->root() != folder) return;
                     p->refresh();
                     const int renamed = p->model()->rowOf(newName);
                     if (renamed < 0) return;
                     const QModelIndex index = p->model()->index(renamed, 0);
                     p->list()->selectionModel()->setCurrentIndex(
                         index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                     p->list()->scrollTo(index);
                   });
}

}  // namespace tulm
