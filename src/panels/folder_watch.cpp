// The folder watch on its own thread.
#include "panels/folder_watch.h"

#include <QFileSystemWatcher>
#include <QMetaObject>

namespace tulm {

FolderWatch::FolderWatch(QObject* parent)
    : QObject(parent), worker_(new QObject), watcher_(new QFileSystemWatcher(worker_)) {
  thread_.setObjectName("folder watch");
  worker_->moveToThread(&thread_);
  connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &FolderWatch::changed, Qt::QueuedConnection);
  connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
  thread_.start();
}

FolderWatch::~FolderWatch() {
  thread_.quit();
  thread_.wait();
}

void FolderWatch::watch(const QString& folder) {
  QMetaObject::invokeMethod(worker_, [this, folder] {
    if (folder == watched_) return;
    if (!watched_.isEmpty()) watcher_->removePath(watched_);
    watched_ = folder;
    if (!folder.isEmpty() && !watcher_->addPath(folder)) watched_.clear();
  });
}

}  // namespace tulm
