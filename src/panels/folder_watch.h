// The watch of a panel's shown folder for changes made by other programs, kept on a thread of its own.
#pragma once

#include <QObject>
#include <QString>
#include <QThread>

class QFileSystemWatcher;

namespace tulm {

// Starting or ending a watch makes the kernel look at every entry of the folder it holds in memory: a tenth of
// a second for a folder of a million entries, which the window's thread must not wait for.
class FolderWatch : public QObject {
  Q_OBJECT
 public:
  explicit FolderWatch(QObject* parent = nullptr);
  ~FolderWatch() override;

  // Watches folder from now on instead of the one before ("" for none). Returns at once; a folder that could
  // not be watched is tried again at the next call.
  void watch(const QString& folder);

 signals:
  // The watched folder changed (delivered on the owner's thread).
  void changed();

 private:
  QThread thread_;
  QObject* worker_;  // lives on thread_; holds the system watch
  QFileSystemWatcher* watcher_;
  QString watched_;  // read and written on thread_ only
};

}  // namespace tulm
