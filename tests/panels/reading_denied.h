// A folder the panels may not read: made so by its mode, or, run as root (who reads every folder), by the
// listing answering "permission denied" for it as the file system would for anyone else.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QString>
#include <cerrno>

#include "panels/folder_listing.h"

namespace tulm::test {

class ReadingDenied {
 public:
  explicit ReadingDenied(const QString& folder) : folder_(folder), root_(geteuid() == 0) {
    if (root_)
      setListingErrorForTests([folder](const QString& f) { return f == folder ? EACCES : 0; });
    else
      ::chmod(QFile::encodeName(folder).constData(), 0);
  }
  ~ReadingDenied() {
    if (root_)
      setListingErrorForTests({});
    else
      ::chmod(QFile::encodeName(folder_).constData(), 0700);  // the temporary folder can be removed again
  }
  ReadingDenied(const ReadingDenied&) = delete;
  ReadingDenied& operator=(const ReadingDenied&) = delete;

 private:
  QString folder_;
  bool root_;
};

}  // namespace tulm::test
