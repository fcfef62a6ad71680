#include "media/media_player.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPalette>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <vector>

#include "media/output_settings.h"
#include "media/video_surface.h"
#include "media/volume_scale.h"

namespace tulm::media {

namespace {

// Commands go to mpv without waiting for its answer: mpv_command would hold the window's thread until mpv's own
// thread got to it. reply tells a loadfile's answer apart, which comes as an event.
void command(mpv_handle* handle, std::initializer_list<QByteArray> words, quint64 reply = 0) {
  std::vector<const char*> args;
  for (const QByteArray& w : words) args.push_back(w.constData());
  args.push_back(nullptr);
  mpv().command_async(handle, reply, args.data());
}

void setFlag(mpv_handle* handle, const char* name, bool on) {
  int value = on ? 1 : 0;
  mpv().set_property(handle, name, MPV_FORMAT_FLAG, &value);
}

// A loadfile's reply userdata; the other commands' replies carry 0.
constexpr quint64 kLoadReplyBase = 1;

}  // namespace

MediaPlayer::MediaPlayer(QWidget* host)
    : MediaPlayer(host, createMpvHandle(MpvRole::Player, videoDrawingAvailable()), videoDrawingAvailable()) {}

MediaPlayer::MediaPlayer(QWidget* host, MpvHandle handle, bool draw) : QWidget(host), mpv_(std::move(handle)) {
  setFlag(mpv_.get(), "sub-visibility", showCaptioning_);
  setVolume(kFullVolume);
  // mpv asks before it opens any file, so that nothing but the named file is ever opened (a play-list
  // file would otherwise open the files and addresses it lists).
  mpv().hook_add(mpv_.get(), 0, "on_load", 0);
  mpv().set_wakeup_callback(mpv_.get(), &MediaPlayer::onWakeup, this);

  setMinimumSize(1, 1);
  setFocusPolicy(Qt::NoFocus);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setAutoFillBackground(true);
  if (draw) {
    surface_ = new VideoSurface(mpv_.get(), this);
    surface_->setGeometry(rect());
  }
}

void MediaPlayer::retire() {
  blockSignals(true);
  hide();
  if (!surface_ || mpvFlag(mpv_.get(), "idle-active", true)) {
    delete this;
    return;
  }
  // Closing the video first, while answering mpv's drawing requests, lets the render context go at once afterwards;
  // dropping it under a running video makes mpv wait out its timeouts. The event loop draws meanwhile.
  retiring_ = true;
  command(mpv_.get(), {"stop"});
  QTimer::singleShot(kRetireMs, this, &QObject::deleteLater);
}

MediaPlayer::~MediaPlayer() {
  mpv().set_wakeup_callback(mpv_.get(), nullptr, nullptr);
  if (surface_ && !mpvFlag(mpv_.get(), "idle-active", true)) {
    // Gone without retire() (its host went, or the video did not close in time): the video is closed here.
    command(mpv_.get(), {"stop"});
    waitForMpv(kRetireMs, [](const mpv_event& event) { return event.event_id == MPV_EVENT_IDLE; });
  }
  // The render context must go before its mpv handle, which the handle's deleter destroys on a worker.
  delete surface_;
  surface_ = nullptr;
  mpv_.reset();
}

void MediaPlayer::waitForMpv(int milliseconds, const std::function<bool(const mpv_event&)>& done) {
  QElapsedTimer clock;
  clock.start();
  for (qint64 left = milliseconds; left > 0; left = milliseconds - clock.elapsed()) {
    // With video, wake often to draw what mpv asks for: its video thread waits for that.
    mpv_event* event = mpv().wait_event(mpv_.get(), surface_ ? 0.005 : left / 1000.0);
    if (surface_) surface_->renderNow();
    if (event->event_id != MPV_EVENT_NONE && done(*event)) return;
  }
}

void MediaPlayer::setFileName(const QString& path) {
  fileName_ = path;
  if (load_ != Load::None && QFileInfo(path).absoluteFilePath() != openPath_) closeFile();
}

void MediaPlayer::closeFile() {
  command(mpv_.get(), {"stop"});
  load_ = Load::None;
  entryId_ = -1;
  ++start_;  // what is still on its way for the closed file is no longer ours
  openPath_.clear();
  seeking_ = false;
  seekHeld_ = false;
  seekOnOpen_ = false;
  stopped_ = false;
}

double MediaPlayer::CurrentPosition() const {
  if (load_ == Load::Opening) return seekOnOpen_ ? seekTarget_ : 0;
  if (!isOpen()) return 0;
  // mpv moves the position only once the seek is done; until then the caller sees where it asked to be.
  if (seekPending() || seekHeld_) return seekTarget_;
  return std::max(0.0, mpvDouble(mpv_.get(), "time-pos", 0));
}

void MediaPlayer::setCurrentPosition(double seconds) {
  seconds = std::max(0.0, seconds);
  if (load_ == Load::Opening) {
    // The length is not known yet: the target is clamped to it once the file is open.
    seekOnOpen_ = true;
    seekTarget_ = seconds;
    return;
  }
  if (!isOpen()) return;
  seekTo(seconds);
}

void MediaPlayer::seekTo(double seconds) {
  const double length = duration();
  if (length > 0) seconds = std::min(seconds, length);
  command(mpv_.get(), {"seek", QByteArray::number(seconds, 'f', 3), "absolute+exact"});
  seeking_ = true;
  seekTarget_ = seconds;
  seekClock_.start();
  // Paused, nothing plays from the target, so the target is the position: what mpv reports there also
  // counts sound still held in the output's buffer.
  seekHeld_ = mpvFlag(mpv_.get(), "pause");
}

double MediaPlayer::duration() const { return isOpen() ? std::max(0.0, mpvDouble(mpv_.get(), "duration", 0)) : 0; }

int MediaPlayer::ImageSourceWidth() const {
  if (!isOpen()) return 0;
  qint64 w = mpvInt(mpv_.get(), "dwidth", 0);
  if (w <= 0) w = mpvInt(mpv_.get(), "width", 0);
  return static_cast<int>(std::max<qint64>(0, w));
}

int MediaPlayer::ImageSourceHeight() const {
  if (!isOpen()) return 0;
  qint64 h = mpvInt(mpv_.get(), "dheight", 0);
  if (h <= 0) h = mpvInt(mpv_.get(), "height", 0);
  return static_cast<int>(std::max<qint64>(0, h));
}

void MediaPlayer::setVolume(int hundredthsOfDecibel) {
  volume_ = std::clamp(hundredthsOfDecibel, kSilentVolume, kFullVolume);
  double level = mpvVolumeFor(volume_);
  mpv().set_property(mpv_.get(), "volume", MPV_FORMAT_DOUBLE, &level);
}

void MediaPlayer::setShowCaptioning(bool on) {
  showCaptioning_ = on;
  setFlag(mpv_.get(), "sub-visibility", on);
}

void MediaPlayer::Play() {
  const QFileInfo info(fileName_);
  const QString path = fileName_.isEmpty() ? QString() : info.absoluteFilePath();
  mpv_handle* h = mpv_.get();

  if (load_ != Load::None && path == openPath_) {
    if (isOpen() && mpvFlag(h, "eof-reached")) setCurrentPosition(0);
    stopped_ = false;
    seekHeld_ = false;
    setFlag(h, "pause", false);
    return;
  }
  if (load_ != Load::None) closeFile();
  ++start_;
  if (fileName_.isEmpty()) return fail(QStringLiteral("No media file is named."));
  // Only a plain file is handed over: mpv would play a folder as a list of its files.
  if (!info.isFile()) {
    return fail(info.exists() ? QStringLiteral("Not a media file: %1").arg(path)
                              : QStringLiteral("File not found: %1").arg(path));
  }
  if (surface_) surface_->ensureRenderContext();

  openPath_ = path;
  load_ = Load::Opening;
  entryId_ = -1;
  restarted_ = false;
  seeking_ = false;
  seekHeld_ = false;
  seekOnOpen_ = false;
  stopped_ = false;
  setFlag(h, "pause", false);
  // An absolute path is always taken as a local file, never as an address or an option. mpv names the entry it
  // makes in its reply, before the file's own events; events of files closed before carry other entries.
  command(h, {"loadfile", path.toUtf8(), "replace"}, kLoadReplyBase + start_);
}

void MediaPlayer::fail(const QString& message) {
  load_ = Load::None;
  entryId_ = -1;
  openPath_.clear();
  seeking_ = false;
  seekOnOpen_ = false;
  // Reported as mpv's failures are, after Play has returned; a newer Play makes it stale.
  const quint64 start = start_;
  QMetaObject::invokeMethod(
      this,
      [this, start, message] {
        if (start == start_) emit errorOccurred(message);
      },
      Qt::QueuedConnection);
}

void MediaPlayer::fileOpened() {
  load_ = Load::Open;
  if (seekOnOpen_) {
    seekOnOpen_ = false;
    seekTo(seekTarget_);
    seekHeld_ = mpvFlag(mpv_.get(), "pause");
  }
}

void MediaPlayer::Pause() {
  if (load_ == Load::None) return;
  stopped_ = false;
  setFlag(mpv_.get(), "pause", true);
}

void MediaPlayer::Stop() {
  if (load_ == Load::None) return;
  setFlag(mpv_.get(), "pause", true);
  setCurrentPosition(0);
  stopped_ = true;
}

MediaPlayer::State MediaPlayer::PlayState() const {
  if (load_ == Load::None || stopped_) return State::Stopped;
  if (load_ == Load::Opening) return mpvFlag(mpv_.get(), "pause") ? State::Paused : State::Playing;
  // A seek away from the end (Play after the end) counts as leaving it before mpv has moved.
  if (!seekPending() && mpvFlag(mpv_.get(), "eof-reached")) return State::Stopped;
  return mpvFlag(mpv_.get(), "pause") ? State::Paused : State::Playing;
}

bool MediaPlayer::seekPending() const {
  // Bounded, so that a seek mpv never confirms cannot freeze the reported position.
  return seeking_ && seekClock_.isValid() && seekClock_.elapsed() < 1000;
}

void MediaPlayer::onWakeup(void* self) {
  // Called on one of mpv's threads: only schedule the draining on the UI thread, once per batch.
  auto* player = static_cast<MediaPlayer*>(self);
  if (!player->drainQueued_.exchange(true))
    QMetaObject::invokeMethod(
        player, [player] { player->drainEvents(); }, Qt::QueuedConnection);
}

void MediaPlayer::drainEvents() {
  drainQueued_ = false;
  for (;;) {
    mpv_event* event = mpv().wait_event(mpv_.get(), 0);
    if (event->event_id == MPV_EVENT_NONE) break;
    handleEvent(*event);
  }
}

void MediaPlayer::handleEvent(const mpv_event& event) {
  switch (event.event_id) {
    case MPV_EVENT_COMMAND_REPLY: {
      if (event.reply_userdata != kLoadReplyBase + start_ || load_ != Load::Opening) break;
      if (event.error < 0) {
        fail(QStringLiteral("Cannot open media file: %1").arg(openPath_));
        break;
      }
      const auto* result = static_cast<const mpv_event_command*>(event.data);
      if (result && result->result.format == MPV_FORMAT_NODE_MAP) {
        const mpv_node_list* map = result->result.u.list;
        for (int i = 0; i < map->num; ++i)
          if (qstrcmp(map->keys[i], "playlist_entry_id") == 0 && map->values[i].format == MPV_FORMAT_INT64)
            entryId_ = map->values[i].u.int64;
      }
      break;
    }
    case MPV_EVENT_START_FILE:
      startedId_ = static_cast<const mpv_event_start_file*>(event.data)->playlist_entry_id;
      break;
    case MPV_EVENT_FILE_LOADED:
      if (load_ == Load::Opening && entryId_ >= 0 && startedId_ == entryId_) fileOpened();
      break;
    case MPV_EVENT_PLAYBACK_RESTART: {
      if (entryId_ < 0 || startedId_ != entryId_) break;
      if (seeking_) {
        // The file's own first start may come before a seek asked for while it opened: only a restart at the
        // target ends the seek (or the bound of seekPending).
        const double at = mpvDouble(mpv_.get(), "time-pos", -1);
        if (at < 0 || std::abs(at - seekTarget_) < kSeekArrivedSeconds) seeking_ = false;
      }
      if (!isOpen() || restarted_) break;
      restarted_ = true;
      emit started();
      break;
    }
    case MPV_EVENT_END_FILE: {
      const auto* end = static_cast<const mpv_event_end_file*>(event.data);
      if (entryId_ < 0 || end->playlist_entry_id != entryId_) break;  // a file closed earlier
      const bool opening = load_ == Load::Opening;
      load_ = Load::None;
      entryId_ = -1;
      seeking_ = false;
      int failure = 0;
      if (end->reason == MPV_END_FILE_REASON_ERROR) {
        failure = end->error < 0 ? end->error : MPV_ERROR_GENERIC;
      } else if (end->reason == MPV_END_FILE_REASON_REDIRECT) {
        // A play-list file: this control plays single files, the program keeps its own play list.
        command(mpv_.get(), {"stop"});
        failure = MPV_ERROR_UNKNOWN_FORMAT;
      } else if (opening) {
        failure = MPV_ERROR_NOTHING_TO_PLAY;
      }
      if (failure != 0) {
        const QString path = openPath_;
        fail(QStringLiteral("Cannot play %1: %2").arg(path, QString::fromUtf8(mpv().error_string(failure))));
      }
      break;
    }
    case MPV_EVENT_IDLE:
      if (retiring_) deleteLater();
      break;
    case MPV_EVENT_HOOK: {
      const auto* hook = static_cast<const mpv_event_hook*>(event.data);
      char* opening = mpv().get_property_string(mpv_.get(), "stream-open-filename");
      const bool ours =
          opening && load_ == Load::Opening && startedId_ == entryId_ && QString::fromUtf8(opening) == openPath_;
      mpv().free(opening);
      // While the loadfile of ours is unanswered, the hook is an older file's, which that loadfile ends anyway
      // (a stop now would take the new file off mpv's list as well).
      const bool superseded = load_ == Load::Opening && entryId_ < 0;
      if (!ours && !superseded) command(mpv_.get(), {"stop"});
      mpv().hook_continue(mpv_.get(), hook->id);
      break;
    }
    default:
      break;
  }
}

void MediaPlayer::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (surface_) surface_->setGeometry(rect());
}

void MediaPlayer::mouseDoubleClickEvent(QMouseEvent* event) {
  event->accept();
  emit DblClick();
}

void MediaPlayer::mouseReleaseEvent(QMouseEvent* event) {
  if (!clickToPlay_ || event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  event->accept();
  if (PlayState() == State::Playing) {
    Pause();
  } else {
    Play();
  }
}

}  // namespace tulm::media
