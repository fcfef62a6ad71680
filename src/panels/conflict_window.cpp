#include "panels/conflict_window.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

#include "core/file_names.h"
#include "core/language_table.h"
#include "core/settings_records.h"
#include "platform/file_operations.h"
#include "ui/controls.h"
#include "ui/dialog_keys.h"
#include "ui/picture.h"

namespace tulm {

ConflictWindow::ConflictWindow(const SetupRecord& setup, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowStaysOnTopHint),
      setup_(setup) {
  setObjectName("TForm10");
  setWindowTitle(builtInTitle(10));
  setFixedSize(279, 156);
  label_ = new QLabel("File ....", this);
  label_->setObjectName("Label1");
  label_->setGeometry(8, 8, 263, 22);
  edit_ = new QLineEdit(this);
  edit_->setObjectName("Edit1");
  edit_->setGeometry(8, 44, 263, 22);
  edit_->hide();
  for (int i = 0; i < 7; ++i) {
    const QByteArray name = "Panel" + QByteArray::number(i + 1);
    auto* b = new ui::Picture(QString::fromLatin1(name), this);
    // "Cancel" is not a text of the language files.
    b->setText(i == 6 ? QStringLiteral("Cancel") : builtInText(10, name.constData()));
    b->setFrameShape(QFrame::Panel);
    b->setFrameShadow(QFrame::Raised);
    b->setCursor(Qt::PointingHandCursor);
    const int slot = i == 6 ? 5 : i;  // "Cancel" takes the place of "Auto-Rename"
    b->setGeometry(slot % 2 == 0 ? 8 : 143, 40 + (slot / 2) * 36, 128, 28);
    panels_[i] = b;
  }
  panels_[6]->hide();
  connect(panels_[0], &ui::Picture::clicked, this, &ConflictWindow::Panel1Click);
  connect(panels_[1], &ui::Picture::clicked, this, &ConflictWindow::Panel2Click);
  connect(panels_[2], &ui::Picture::clicked, this, &ConflictWindow::Panel3Click);
  connect(panels_[3], &ui::Picture::clicked, this, &ConflictWindow::Panel4Click);
  connect(panels_[4], &ui::Picture::clicked, this, &ConflictWindow::Panel5Click);
  connect(panels_[5], &ui::Picture::clicked, this, &ConflictWindow::Panel6Click);
  connect(panels_[6], &ui::Picture::clicked, this, &ConflictWindow::Panel7Click);
  // Enter and Escape give no answer of their own; while a new name is typed they stand for "Rename" and
  // "Cancel", so the name can be confirmed without leaving the keyboard.
  new ui::DialogKeys(
      this,
      [this] {
        if (renaming_) Panel5Click();
      },
      [this] {
        if (renaming_) Panel7Click();
      });
}

QString ConflictWindow::typedPath() const { return edit_->text(); }

int ConflictWindow::ask(const QString& targetPath, bool overwriteOffered, QString* renamed) {
  overwriteOffered_ = overwriteOffered;
  target_ = targetPath;
  // A long name loses its middle rather than its end, so the extension stays in sight; the whole name is the hint.
  // Shown with its undecodable bytes marked; the edit keeps the exact path, since what is typed there is used.
  const QString name = displayPath(QFileInfo(targetPath).fileName());
  label_->setText(label_->fontMetrics().elidedText(name, Qt::ElideMiddle, label_->width()));
  label_->setToolTip(name);
  edit_->setText(targetPath);
  renaming_ = true;
  Panel7Click();  // the answers as they are when not renaming
  exec();
  if (answer_ == 5 && renamed) *renamed = edit_->text();
  return answer_;
}

void ConflictWindow::showEvent(QShowEvent* e) {
  // Closing the window with its title-bar button answers Skip All.
  answer_ = 4;
  ui::setTag(this, answer_);
  if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
  QDialog::showEvent(e);
}

void ConflictWindow::showAnswers(bool on) {
  for (int i = 0; i < 6; ++i) {
    if (i == 4) continue;  // "Rename" stays
    panels_[i]->setVisible(on && (overwriteOffered_ || i > 1));
  }
  panels_[6]->setVisible(!on);
  edit_->setVisible(!on);
}

void ConflictWindow::Panel5Click() {
  if (!renaming_) {
    renaming_ = true;
    showAnswers(false);
    edit_->setFocus();
    return;
  }
  QString typed = edit_->text().trimmed();
  if (typed.isEmpty()) return;
  // A name without a folder means beside the target, never in the program's working folder.
  if (QDir::isRelativePath(typed)) typed = QFileInfo(target_).absoluteDir().filePath(typed);
  if (platform::entryInfo(typed).exists) return;
  edit_->setText(typed);
  Panel7Click();
  finish(5);
}

void ConflictWindow::Panel7Click() {
  renaming_ = false;
  showAnswers(true);
}

void ConflictWindow::finish(int answer) {
  answer_ = answer;
  ui::setTag(this, answer_);
  accept();
}

}  // namespace tulm
