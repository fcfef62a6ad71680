// The find and replace dialogs of the text windows: a find text, match case, whole word, and for replacing a
// replacement with Replace and Replace All. Non-modal; the text windows act on their signals.
#pragma once

#include <QDialog>

#include "text/text_search.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace tulm {

class SearchDialog : public QDialog {
  Q_OBJECT
 public:
  enum class Mode { Find, Replace };
  // objectName "FindDialog1" or "ReplaceDialog1".
  SearchDialog(Mode mode, QWidget* parent);

  // Pre-fills the find text (with the selection) and shows the dialog.
  void start(const QString& findText);
  QString findText() const;
  QString replacement() const;
  SearchOptions options() const;

 signals:
  void findNextRequested();
  void replaceRequested();
  void replaceAllRequested();

 private:
  QLineEdit* find_ = nullptr;
  QLineEdit* replace_ = nullptr;
  QCheckBox* matchCase_ = nullptr;
  QCheckBox* wholeWord_ = nullptr;
};

}  // namespace tulm
