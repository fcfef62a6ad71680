// The "What?" window (TForm10): asked by a copy when its target exists; six answers and the Rename flow.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;

namespace tulm {

struct SetupRecord;
namespace ui {
class Picture;
}

class ConflictWindow : public QDialog {
  Q_OBJECT
 public:
  explicit ConflictWindow(const SetupRecord& setup, QWidget* parent = nullptr);

  // Shows the window modally for an existing target and returns the answer (ConflictAnswer, 1..6); closing the
  // window answers 4 (Skip All). For 5 (Rename) the typed full path goes into *renamed. Without
  // overwriteOffered "Overwrite" and "Overwrite All" are hidden (source and target are the same path).
  int ask(const QString& targetPath, bool overwriteOffered, QString* renamed);

  int answer() const { return answer_; }
  QString typedPath() const;

  // Answer buttons, by design name: Panel1 "Overwrite", Panel2 "Overwrite All", Panel3 "Skip", Panel4 "Skip All",
  // Panel5 "Rename", Panel6 "Auto-Rename", Panel7 "Cancel" (in the place of "Auto-Rename" while renaming).
  void Panel1Click() { finish(1); }
  void Panel2Click() { finish(2); }
  void Panel3Click() { finish(3); }
  void Panel4Click() { finish(4); }
  void Panel5Click();
  void Panel6Click() { finish(6); }
  void Panel7Click();

 protected:
  void showEvent(QShowEvent*) override;

 private:
  void finish(int answer);
  void showAnswers(bool on);

  const SetupRecord& setup_;
  QLabel* label_;
  QLineEdit* edit_;
  ui::Picture* panels_[7];
  int answer_ = 4;
  bool overwriteOffered_ = true;
  bool renaming_ = false;
  QString target_;  // the target asked about; a bare typed name is taken beside it
};

}  // namespace tulm
