// The line that edits an item's name in place, over the name column of a folder list.
#include "panels/caption_editor.h"

#include <QKeyEvent>

#include "panels/folder_list.h"
#include "panels/folder_model.h"

namespace tulm {

CaptionEditor* CaptionEditor::open(FolderList& list, int row) {
  FolderModel* model = list.folderModel();
  if (row < 0 || row >= model->rowCount()) return nullptr;
  const QModelIndex index = model->index(row, FolderModel::kName);
  list.scrollTo(index);
  auto* editor = new CaptionEditor(list, model->item(row).name);
  editor->setGeometry(list.visualRect(index));
  editor->show();
  editor->setFocus(Qt::OtherFocusReason);
  return editor;
}

CaptionEditor::CaptionEditor(FolderList& list, const QString& name)
    : QLineEdit(name, list.viewport()), list_(list), oldName_(name) {
  setObjectName("caption_edit");
  setFont(list.font());
  setFrame(false);
  // The name without its extension is what is usually changed; a leading dot is no extension.
  const int dot = name.lastIndexOf('.');
  setSelection(0, dot > 0 ? dot : name.size());
}

void CaptionEditor::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      finish(true);
      return;
    case Qt::Key_Escape:
      finish(false);
      return;
    default:
      QLineEdit::keyPressEvent(e);
      // While a name is typed every key is the editor's: none reaches the list's keys (F5, F8, Tab...).
      e->accept();
  }
}

bool CaptionEditor::event(QEvent* e) {
  // Tab would move the keys to the next control and so end the edit unasked.
  if (e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
      e->accept();
      return true;
    }
  }
  return QLineEdit::event(e);
}

void CaptionEditor::keyReleaseEvent(QKeyEvent* e) {
  QLineEdit::keyReleaseEvent(e);
  e->accept();
}

void CaptionEditor::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  // A click elsewhere keeps the typed name, as Enter does; a menu or a question over it does not end the edit.
  if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason) finish(true);
}

void CaptionEditor::finish(bool keep) {
  if (done_) return;
  done_ = true;
  hide();
  list_.setFocus(Qt::OtherFocusReason);
  emit finished(oldName_, keep ? text() : QString());
  deleteLater();
}

}  // namespace tulm
