#include "panels/create_dir_window.h"

#include <sys/stat.h>

#include <QEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>

#include "core/file_names.h"
#include "core/language_table.h"
#include "core/settings_records.h"
#include "panels/copy_pictures.h"
#include "platform/file_operations.h"
#include "ui/controls.h"
#include "ui/dialog_keys.h"
#include "ui/picture.h"

namespace tulm {

CreateDirWindow::CreateDirWindow(const SetupRecord& setup, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      setup_(setup) {
  setObjectName("TForm18");
  setWindowTitle(builtInTitle(18));
  setFixedSize(267, 88);
  edit_ = new QLineEdit(this);
  edit_->setObjectName("Edit1");
  edit_->setGeometry(8, 10, 251, 22);
  ye_ = new QWidget(this);
  ye_->setObjectName("ye");
  ye_->setGeometry(38, 46, 84, 34);
  n_ = new QWidget(this);
  n_->setObjectName("n");
  n_->setGeometry(145, 46, 84, 34);
  auto* yes = new ui::Picture("yes", ye_);
  yes->setGeometry(2, 2, 80, 30);
  yes->setPixmap(copyButtonPicture(true));
  auto* no = new ui::Picture("no", n_);
  no->setGeometry(2, 2, 80, 30);
  no->setPixmap(copyButtonPicture(false));
  yes_ = yes;
  no_ = no;
  connect(yes, &ui::Picture::clicked, this, &CreateDirWindow::yesClick);
  connect(no, &ui::Picture::clicked, this, &CreateDirWindow::noClick);
  for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(yes), static_cast<QWidget*>(no)}) {
    w->setMouseTracking(true);
    w->installEventFilter(this);
  }
  new ui::DialogKeys(
      this, [this] { yesClick(); }, [this] { noClick(); });
  report_ = [this](const QString& caption, const QString& text) { QMessageBox::critical(this, caption, text); };
}

int CreateDirWindow::showFor(const QString& baseFolder) {
  base_ = baseFolder;
  return exec();
}

int CreateDirWindow::showPreset(const QString& baseFolder, const QString& name) {
  base_ = baseFolder;
  preset_ = true;
  edit_->setText(name);
  const int r = exec();
  preset_ = false;
  return r;
}

void CreateDirWindow::showEvent(QShowEvent* e) {
  hover(nullptr);
  if (!preset_) edit_->clear();
  created_.clear();
  ui::setTag(this, 0);
  if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
  edit_->setFocus();
  QDialog::showEvent(e);
}

void CreateDirWindow::yesClick() {
  const QString name = edit_->text();
  QString path = base_.isEmpty() ? name : (base_.endsWith('/') ? base_ + name : base_ + "/" + name);
  if (name.isEmpty() || ::mkdir(pathBytes(path).constData(), 0777) != 0) {
    report_(windowTitle(), "Cannot create directory.");
    return;
  }
  created_ = path;
  ui::setTag(this, 1);
  done(1);
}

void CreateDirWindow::noClick() {
  ui::setTag(this, 0);
  done(0);
}

void CreateDirWindow::hover(QWidget* backing) {
  ui::setColor(ye_, backing == ye_ ? setup_.video_bar_color : setup_.video_bar_text_color);
  ui::setColor(n_, backing == n_ ? setup_.video_bar_color : setup_.video_bar_text_color);
}

bool CreateDirWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) hover(watched == yes_ ? ye_ : watched == no_ ? n_ : nullptr);
  return QDialog::eventFilter(watched, event);
}

}  // namespace tulm
