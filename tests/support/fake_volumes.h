// A fixed set of volumes with given sizes, installed in place of the machine's volumes by tests.
#pragma once

#include <QHash>
#include <mutex>
#include <utility>

#include "platform/volumes.h"

namespace tulm::test {

class FakeVolumes : public platform::Volumes {
 public:
  QList<platform::Volume> list;
  QHash<QString, platform::VolumeSpace> spaces;  // by root path; a missing root cannot be read
  int mountedCalls = 0;
  QStringList spaceQueries;

  // Both panels ask on workers at once: the calls take turns, and the list is read without detaching it.
  QList<platform::Volume> mounted() override {
    const std::lock_guard lock(mutex_);
    ++mountedCalls;
    return list;
  }
  platform::VolumeSpace space(const QString& path) override {
    const std::lock_guard lock(mutex_);
    spaceQueries.append(path);
    // The deepest root that holds the path, as the real backend finds it.
    QString best;
    for (const auto& v : std::as_const(list)) {
      const QString r = v.rootPath;
      const bool holds = r == "/" || path == r || path.startsWith(r + "/");
      if (holds && r.size() > best.size()) best = r;
    }
    return spaces.value(best);
  }

 private:
  std::mutex mutex_;
};

}  // namespace tulm::test
