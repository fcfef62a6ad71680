// Makes a libmpv handle on a worker thread: the first one loads libmpv and its many libraries, which the window
// must not wait for.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <thread>

#include "media/mpv_handle.h"

namespace tulm::media {

class MpvStarter : public QObject {
  Q_OBJECT
 public:
  // ready gets the new handle, or none and the reason, on this object's thread.
  using Ready = std::function<void(MpvHandle handle, const QString& error)>;
  explicit MpvStarter(Ready ready, QObject* parent = nullptr);
  // Waits for a handle still being made; it goes unused.
  ~MpvStarter() override;

  // Starts making a handle; nothing new while one is on its way (its ready call answers for both).
  void start(MpvRole role, bool drawVideo);
  bool busy() const { return busy_; }

 private:
  void finished(MpvHandle handle, const QString& error);

  Ready ready_;
  std::thread worker_;
  bool busy_ = false;
};

}  // namespace tulm::media
