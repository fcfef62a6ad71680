#include "platform/volumes.h"

#include <QStorageInfo>

namespace tulm::platform {

bool isNetworkFileSystem(const QString& type) {
  static const QStringList kinds = {"nfs",         "nfs4",        "cifs",           "smb3",      "smbfs",
                                    "ncpfs",       "afs",         "coda",           "9p",        "fuse.sshfs",
                                    "sshfs",       "davfs",       "ceph",           "glusterfs", "lustre",
                                    "fuse.davfs2", "fuse.rclone", "fuse.glusterfs", "fuse.s3fs"};
  return kinds.contains(type, Qt::CaseInsensitive);
}

namespace {

class StorageVolumes : public Volumes {
 public:
  QList<Volume> mounted() override {
    QList<Volume> out;
    for (const QStorageInfo& s : QStorageInfo::mountedVolumes()) {
      if (!s.isValid()) continue;
      const QString type = QString::fromLatin1(s.fileSystemType());
      out.append({s.rootPath(), type, isNetworkFileSystem(type)});
    }
    return out;
  }

  VolumeSpace space(const QString& path) override {
    QStorageInfo s(path);
    if (!s.isValid() || !s.isReady()) return {};
    return {s.bytesTotal(), s.bytesAvailable()};
  }
};

}  // namespace
}  // namespace tulm::platform

TULM_PLATFORM_SERVICE(tulm::platform::Volumes, tulm::platform::StorageVolumes)
