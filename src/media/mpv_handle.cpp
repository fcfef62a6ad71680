#include "media/mpv_handle.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "media/media_error.h"
#include "media/output_settings.h"

namespace tulm::media {

namespace {

// The handles being destroyed on workers. Never freed: a worker still running when the process ends may touch it
// after the static objects have gone.
struct Retiring {
  std::mutex lock;
  std::condition_variable done;
  int count = 0;
  bool closed = false;  // the application is ending: no new workers
};

Retiring& retiring() {
  static auto* state = new Retiring;
  return *state;
}

}  // namespace

void MpvHandleDeleter::operator()(mpv_handle* handle) const {
  if (!handle) return;
  // Cleared here, on the owner's thread: once this returns, no event of the handle reaches its owner.
  mpv().set_wakeup_callback(handle, nullptr, nullptr);
  // mpv's teardown takes tens of milliseconds (longer on a file that does not answer): a worker waits for it. The
  // application's end waits for the workers; from then on (and without an application) no thread may outlive it,
  // so the handle is destroyed here and now.
  static const bool waitAtTheEnd = [] {
    qAddPostRoutine([] {
      {
        std::lock_guard<std::mutex> hold(retiring().lock);
        retiring().closed = true;
      }
      waitForRetiredMpvHandles(kRetiredHandlesWaitMs);
    });
    return true;
  }();
  (void)waitAtTheEnd;
  Retiring& r = retiring();
  bool onWorker = false;
  {
    std::lock_guard<std::mutex> hold(r.lock);
    onWorker = !r.closed && QCoreApplication::instance() && !QCoreApplication::closingDown();
    if (onWorker) ++r.count;
  }
  if (!onWorker) {
    mpv().terminate_destroy(handle);
    return;
  }
  std::thread([handle] {
    mpv().terminate_destroy(handle);
    Retiring& r = retiring();
    std::lock_guard<std::mutex> hold(r.lock);
    --r.count;
    r.done.notify_all();
  }).detach();
}

bool waitForRetiredMpvHandles(int milliseconds) {
  Retiring& r = retiring();
  std::unique_lock<std::mutex> hold(r.lock);
  return r.done.wait_for(hold, std::chrono::milliseconds(milliseconds), [&r] { return r.count == 0; });
}

int retiredMpvHandlesInFlight() {
  Retiring& r = retiring();
  std::lock_guard<std::mutex> hold(r.lock);
  return r.count;
}

namespace {

void setOption(mpv_handle* handle, const QString& name, const QString& value) {
  // An option this libmpv does not know is skipped: each one only narrows what the player does.
  mpv().set_option_string(handle, name.toUtf8().constData(), value.toUtf8().constData());
}

}  // namespace

MpvHandle createMpvHandle(MpvRole role, bool drawVideo) {
  QString missing;
  if (!mpvLibrary(&missing)) throw MediaError(missing);
  MpvHandle handle(mpv().create());
  if (!handle) throw MediaError(QStringLiteral("The media player could not be started."));
  mpv_handle* h = handle.get();
  const OutputSettings& out = OutputSettings::current();

  // The program's own controls drive the player: no key or mouse bindings, no on-screen display,
  // no user configuration, scripts or downloads of any kind.
  const std::pair<const char*, const char*> fixed[] = {
      {"config", "no"},
      {"terminal", "no"},
      {"idle", "yes"},
      {"input-default-bindings", "no"},
      {"input-vo-keyboard", "no"},
      {"osc", "no"},
      {"osd-level", "0"},
      {"osd-bar", "no"},
      {"load-scripts", "no"},
      {"load-stats-overlay", "no"},
      {"load-osd-console", "no"},
      {"load-auto-profiles", "no"},
      {"ytdl", "no"},
      {"resume-playback", "no"},
      {"save-position-on-quit", "no"},
      {"access-references", "no"},
      {"prefetch-playlist", "no"},
      // A picture embedded in a sound file is not a video: sound files report no picture size.
      {"audio-display", "no"},
      {"audio-client-name", "tulmcommander"},
      {"hwdec", "no"},
      {"gpu-hwdec-interop", "no"},
  };
  for (const auto& [name, value] : fixed) mpv().set_option_string(h, name, value);

  if (role == MpvRole::Player) {
    // At the end of a file the player pauses on its last moment instead of unloading it, so the
    // position reads as the duration and the caller can tell that the track has ended.
    mpv().set_option_string(h, "keep-open", "yes");
    mpv().set_option_string(h, "vo", drawVideo ? "libmpv" : "null");
  } else {
    mpv().set_option_string(h, "vid", "no");
    mpv().set_option_string(h, "vo", "null");
    mpv().set_option_string(h, "keep-open", "no");
  }
  if (!out.audio.isEmpty()) setOption(h, QStringLiteral("ao"), out.audio);
  for (const auto& [name, value] : out.extra) setOption(h, name, value);

  if (mpv().initialize(h) < 0) throw MediaError(QStringLiteral("The media player could not be started."));
  return handle;
}

double mpvDouble(mpv_handle* handle, const char* name, double fallback) {
  double value = 0;
  return mpv().get_property(handle, name, MPV_FORMAT_DOUBLE, &value) >= 0 ? value : fallback;
}

qint64 mpvInt(mpv_handle* handle, const char* name, qint64 fallback) {
  int64_t value = 0;
  return mpv().get_property(handle, name, MPV_FORMAT_INT64, &value) >= 0 ? value : fallback;
}

bool mpvFlag(mpv_handle* handle, const char* name, bool fallback) {
  int value = 0;
  return mpv().get_property(handle, name, MPV_FORMAT_FLAG, &value) >= 0 ? value != 0 : fallback;
}

}  // namespace tulm::media
