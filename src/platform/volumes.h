// The mounted volumes of the machine and their sizes, which stand in for the drives of the panels.
#pragma once

#include <QList>
#include <QString>
#include <cstdint>

#include "platform/service.h"

namespace tulm::platform {

struct Volume {
  QString rootPath;        // mount point, e.g. "/" or "/home"
  QString fileSystemType;  // e.g. "ext4", "nfs4"
  bool network = false;    // a network share (listed under ">>", never lettered)
};

struct VolumeSpace {
  std::int64_t total = -1;  // bytes; -1 when the volume cannot be read
  std::int64_t free = -1;
};

class Volumes {
 public:
  virtual ~Volumes() = default;
  // The volumes a user would pick from: no pseudo file systems.
  virtual QList<Volume> mounted() = 0;
  // Total size and space available to the user of the volume that holds path.
  virtual VolumeSpace space(const QString& path) = 0;
};

inline Volumes& volumes() { return Service<Volumes>::get(); }

// Whether a file-system type names a network share.
bool isNetworkFileSystem(const QString& type);

}  // namespace tulm::platform
