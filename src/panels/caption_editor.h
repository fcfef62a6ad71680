// The line that edits an item's name in place, over the name column of a folder list.
#pragma once

#include <QLineEdit>

namespace tulm {

class FolderList;

class CaptionEditor : public QLineEdit {
  Q_OBJECT
 public:
  // Opens over the name of the given row with the name selected up to its extension, and takes the keys.
  // It deletes itself when finished; the list gets the keys back.
  static CaptionEditor* open(FolderList& list, int row);

 signals:
  // Enter, or the keys going elsewhere, ends the edit with the typed name; Esc ends it with no name.
  void finished(const QString& oldName, const QString& newName);

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  CaptionEditor(FolderList& list, const QString& name);
  void finish(bool keep);

  FolderList& list_;
  QString oldName_;
  bool done_ = false;
};

}  // namespace tulm
