// Makes a libmpv handle on worker threads: the first one loads libmpv and its many libraries (and, for a player that
// may draw video, the OpenGL driver), which the window must not wait for.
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
  // ready gets the new handle and whether it draws video, or no handle and the reason, on this object's thread.
  using Ready = std::function<void(MpvHandle handle, bool drawVideo, const QString& error)>;
  explicit MpvStarter(Ready ready, QObject* parent = nullptr);
  // Waits for a worker still running; its handle goes unused.
  ~MpvStarter() override;

  // Starts making a handle; nothing new while one is on its way (its ready call answers for both). A worker loads
  // the libraries first; drawVideo is then asked on this object's thread (cheap once the libraries are loaded),
  // and a second worker makes the handle with the answer.
  void start(MpvRole role, std::function<bool()> drawVideo = {});
  bool busy() const { return busy_; }

 private:
  void librariesLoaded(MpvRole role);
  void finished(MpvHandle handle, bool drawVideo, const QString& error);

  Ready ready_;
  std::function<bool()> drawVideo_;
  std::thread worker_;
  bool busy_ = false;
};

}  // namespace tulm::media
