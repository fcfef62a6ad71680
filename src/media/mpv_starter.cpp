// A worker thread per handle, joined once its handle is delivered.
#include "media/mpv_starter.h"

#include <memory>

#include "media/media_error.h"

namespace tulm::media {

MpvStarter::MpvStarter(Ready ready, QObject* parent) : QObject(parent), ready_(std::move(ready)) {}

MpvStarter::~MpvStarter() {
  // A handle finished after this point stays in its undelivered call, which releases it with this object.
  if (worker_.joinable()) worker_.join();
}

void MpvStarter::start(MpvRole role, bool drawVideo) {
  if (busy_) return;
  busy_ = true;
  worker_ = std::thread([this, role, drawVideo] {
    struct Made {
      MpvHandle handle;
      QString error;
    };
    auto made = std::make_shared<Made>();
    try {
      made->handle = createMpvHandle(role, drawVideo);
    } catch (const MediaError& e) {
      made->error = e.message();
    }
    // The destructor joins this thread before the object goes, so the call is posted to a living object.
    QMetaObject::invokeMethod(
        this, [this, made] { finished(std::move(made->handle), made->error); }, Qt::QueuedConnection);
  });
}

void MpvStarter::finished(MpvHandle handle, const QString& error) {
  worker_.join();
  busy_ = false;
  if (ready_) ready_(std::move(handle), error);
}

}  // namespace tulm::media
