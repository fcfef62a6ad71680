#include "panels/file_panel.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QTreeView>

#include "shell/settings_records.h"

namespace tulm {

FilePanel::FilePanel(int side, QWidget* panelHost, QWidget* barHost, SetupRecord& setup, LangRecord& lang,
                     QObject* parent)
    : QObject(parent), side_(side), panelHost_(panelHost), setup_(setup), lang_(lang) {
  const QString n = QString::number(side);
  setObjectName("panel" + n);
  sortBar_ = new QWidget(panelHost);
  sortBar_->setObjectName("sort" + n);
  sortBar_->setGeometry(2, 0, panelHost->width() - 4, 14);
  upRow_ = new QListWidget(panelHost);
  upRow_->setObjectName("listup" + n);
  upRow_->addItem(" [..]");
  upRow_->setGeometry(2, 14, panelHost->width() - 4, 18);
  upRow_->hide();
  list_ = new QTreeView(panelHost);
  list_->setObjectName("list" + n);
  list_->setRootIsDecorated(false);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->move(2, 14);

  driveBox_ = new QComboBox(barHost);
  driveBox_->setObjectName("drive" + n);
  driveBox_->setGeometry(0, 4, 60, 21);
  driveSize_ = new QLabel(barHost);
  driveSize_->setObjectName("drive_size" + n);
  driveSize_->setGeometry(60, 4, 80, 21);
  pathFrame_ = new QWidget(barHost);
  pathFrame_->setObjectName(side == 1 ? "listhint01" : "listhint02");
  pathFrame_->setGeometry(0, 27, 200, 16);
  upButton_ = new QLabel(pathFrame_);
  upButton_->setObjectName("up" + n);
  upButton_->setText("..");
  upButton_->setAlignment(Qt::AlignCenter);
  upButton_->setGeometry(0, 0, 16, 16);
  pathBar_ = new QLabel(pathFrame_);
  pathBar_->setObjectName("listhint" + n);
  pathBar_->setGeometry(17, 0, 180, 16);
  applyRoot("/");
}

void FilePanel::setRoot(const QString& folder) {
  // The intermediate step to the file-system root costs no listing of its own.
  applyRoot("/");
  applyRoot(QDir::cleanPath(folder));
}

void FilePanel::applyRoot(const QString& folder) {
  if (folder == root_) return;
  root_ = folder;
  pathBar_->setText(folder);
  emit rootChanged(folder);
}

void FilePanel::layoutPanel() {
  const int w = panelHost_->width() - 4;
  sortBar_->resize(w, sortBar_->height());
  if (upRow_->isVisibleTo(panelHost_)) {
    upRow_->resize(w, upRow_->height());
    list_->setGeometry(list_->x(), upRow_->height() + 14, w, panelHost_->height() - upRow_->height() - 16);
  } else {
    list_->setGeometry(list_->x(), 14, w, panelHost_->height() - 16);
  }
}

}  // namespace tulm
