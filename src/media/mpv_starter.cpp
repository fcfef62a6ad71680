// Two workers in turn, each joined once its result is delivered: loading the libraries, then making the handle.
#include "media/mpv_starter.h"

#include <memory>

#include "media/media_error.h"
#include "media/output_settings.h"

namespace tulm::media {

MpvStarter::MpvStarter(Ready ready, QObject* parent) : QObject(parent), ready_(std::move(ready)) {}

MpvStarter::~MpvStarter() {
  // A result finished after this point stays in its undelivered call, which releases it with this object.
  if (worker_.joinable()) worker_.join();
}

void MpvStarter::start(MpvRole role, std::function<bool()> drawVideo) {
  if (busy_) return;
  busy_ = true;
  drawVideo_ = std::move(drawVideo);
  worker_ = std::thread([this, role] {
    mpvLibrary();  // a library that cannot be loaded is reported when the handle is made
    if (role == MpvRole::Player) loadOpenGlDriver();
    // The destructor joins this thread before the object goes, so the call is posted to a living object.
    QMetaObject::invokeMethod(
        this, [this, role] { librariesLoaded(role); }, Qt::QueuedConnection);
  });
}

void MpvStarter::librariesLoaded(MpvRole role) {
  worker_.join();
  const bool draw = drawVideo_ && drawVideo_();
  worker_ = std::thread([this, role, draw] {
    struct Made {
      MpvHandle handle;
      QString error;
    };
    auto made = std::make_shared<Made>();
    try {
      made->handle = createMpvHandle(role, draw);
    } catch (const MediaError& e) {
      made->error = e.message();
    }
    QMetaObject::invokeMethod(
        this, [this, made, draw] { finished(std::move(made->handle), draw, made->error); }, Qt::QueuedConnection);
  });
}

void MpvStarter::finished(MpvHandle handle, bool drawVideo, const QString& error) {
  worker_.join();
  busy_ = false;
  if (ready_) ready_(std::move(handle), drawVideo, error);
}

}  // namespace tulm::media
