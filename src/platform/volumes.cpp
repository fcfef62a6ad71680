#include "platform/volumes.h"

#include <sys/statvfs.h>

#include <QStorageInfo>

#include "core/file_names.h"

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
    // Asked by the path's own bytes: a folder whose name is not UTF-8 still shows its volume's space.
    struct statvfs s {};
    if (::statvfs(pathBytes(path).constData(), &s) != 0) return {};
    return {std::int64_t(s.f_blocks) * std::int64_t(s.f_frsize), std::int64_t(s.f_bavail) * std::int64_t(s.f_frsize)};
  }
};

}  // namespace
}  // namespace tulm::platform

TULM_PLATFORM_SERVICE(tulm::platform::Volumes, tulm::platform::StorageVolumes)
