// The media-player control: plays one music or video file with libmpv and shows its picture in itself.
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QWidget>
#include <atomic>
#include <functional>

#include "media/media_error.h"
#include "media/mpv_handle.h"

namespace tulm::media {

class VideoSurface;

// One control owns one mpv handle. mpv's events reach the UI thread through its wake-up callback, and nothing on
// that thread waits for mpv: Play returns at once and the file's start or failure comes as a signal; at the end the
// handle is destroyed on a worker.
class MediaPlayer : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString FileName READ FileName WRITE setFileName)
  Q_PROPERTY(double CurrentPosition READ CurrentPosition WRITE setCurrentPosition)
  Q_PROPERTY(double duration READ duration)
  Q_PROPERTY(int ImageSourceWidth READ ImageSourceWidth)
  Q_PROPERTY(int ImageSourceHeight READ ImageSourceHeight)
  Q_PROPERTY(int Volume READ Volume WRITE setVolume)
  Q_PROPERTY(bool ClickToPlay READ ClickToPlay WRITE setClickToPlay)
  Q_PROPERTY(bool ShowControls READ ShowControls WRITE setShowControls)
  Q_PROPERTY(bool ShowAudioControls READ ShowAudioControls WRITE setShowAudioControls)
  Q_PROPERTY(bool ShowGotoBar READ ShowGotoBar WRITE setShowGotoBar)
  Q_PROPERTY(bool ShowCaptioning READ ShowCaptioning WRITE setShowCaptioning)

 public:
  enum class State { Stopped, Paused, Playing };

  // Throws MediaError when libmpv cannot start.
  explicit MediaPlayer(QWidget* host);
  // Over a handle made beforehand (on a worker) with createMpvHandle(MpvRole::Player, drawVideo).
  MediaPlayer(QWidget* host, MpvHandle handle, bool drawVideo);
  // Use retire() to let go of a control that may be drawing video; deleting it closes the video first, waiting.
  ~MediaPlayer() override;

  // The file to play. Setting it only names the file; Play opens it. A file that was playing under
  // another name is closed.
  QString FileName() const { return fileName_; }
  void setFileName(const QString& path);

  // Seconds from the start; writing seeks (clamped to 0 .. duration) and reads back the target at once.
  // While the file opens a seek is kept (clamped to 0 only) and made once it is open; otherwise both are 0 while no
  // file is open. At the end of a file the position stays at the end.
  double CurrentPosition() const;
  void setCurrentPosition(double seconds);
  double duration() const;

  // The picture's natural size in pixels; 0 for sound-only files and while no file is open.
  int ImageSourceWidth() const;
  int ImageSourceHeight() const;

  // Hundredths of a decibel, -9640 (silent) to 0 (full); see volume_scale.h for how it sounds.
  int Volume() const { return volume_; }
  void setVolume(int hundredthsOfDecibel);

  // Opens FileName (or resumes it when it is open) and plays; returns at once. The file's start is reported by
  // started(), a file that cannot be played by errorOccurred(), both on a later turn of the event loop. While the
  // file opens the control reports Playing (or Paused after Pause), with no duration yet. At the end of a file,
  // Play starts it again from the beginning.
  void Play();
  void Pause();
  // Halts and rewinds to the start; the file stays open for the next Play.
  void Stop();
  State PlayState() const;

  // The control never draws controls of its own; these are kept for callers that set them. ClickToPlay
  // makes a click on the picture pause and resume; ShowCaptioning shows the file's subtitles.
  bool ClickToPlay() const { return clickToPlay_; }
  void setClickToPlay(bool on) { clickToPlay_ = on; }
  bool ShowControls() const { return showControls_; }
  void setShowControls(bool on) { showControls_ = on; }
  bool ShowAudioControls() const { return showAudioControls_; }
  void setShowAudioControls(bool on) { showAudioControls_ = on; }
  bool ShowGotoBar() const { return showGotoBar_; }
  void setShowGotoBar(bool on) { showGotoBar_ = on; }
  bool ShowCaptioning() const { return showCaptioning_; }
  void setShowCaptioning(bool on);

  // Lets go of the control, which reports nothing more: at once, or while video is drawn once mpv has closed it
  // (at most kRetireMs later), so that the window's thread never waits for that.
  void retire();
  static constexpr int kRetireMs = 500;
  // A position this near the target counts as the seek done (an exact seek lands within a frame).
  static constexpr double kSeekArrivedSeconds = 0.25;

  // True when the picture is drawn (OpenGL available and chosen); false with the "null" video output.
  bool drawsVideo() const { return surface_ != nullptr; }
  // Play has been asked to open a file that has neither started nor failed yet.
  bool opening() const { return load_ == Load::Opening || (load_ == Load::Open && !restarted_); }

 signals:
  // A double click on the picture.
  void DblClick();
  // The file Play opened plays: its duration, picture size and position can be read from here on. Once a file.
  void started();
  // The file Play was asked for cannot be played (no such file, not a media file, a decoder that gave up); the
  // control is left without a file, ready for the next one.
  void errorOccurred(const QString& message);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  enum class Load { None, Opening, Open };
  static void onWakeup(void* self);
  void drainEvents();
  // Handles mpv's events as they come until done() says so or the time is up (only while video is drawn, when
  // the control goes: mpv's video thread needs the drawing side then).
  void waitForMpv(int milliseconds, const std::function<bool(const mpv_event&)>& done);
  void handleEvent(const mpv_event& event);
  void closeFile();
  // The start that is under way fails with message, reported on the next turn of the event loop.
  void fail(const QString& message);
  void fileOpened();
  void seekTo(double seconds);
  bool isOpen() const { return load_ == Load::Open; }
  bool seekPending() const;

  MpvHandle mpv_;
  VideoSurface* surface_ = nullptr;
  std::atomic<bool> drainQueued_{false};

  QString fileName_;
  QString openPath_;  // the absolute path handed to mpv
  Load load_ = Load::None;
  qint64 entryId_ = -1;     // mpv's play-list entry of the file being opened or open
  qint64 startedId_ = -1;   // the entry mpv started last: its events are the current file's
  quint64 start_ = 0;       // counts Play's opens: a reply or a failure of an older one is not the current file's
  bool restarted_ = false;  // mpv has begun playing the open file
  bool stopped_ = false;
  bool seekOnOpen_ = false;  // sought while the file opened: made once it is open
  bool retiring_ = false;    // let go of: deleted once mpv is idle
  bool seeking_ = false;     // a seek is on its way; CurrentPosition reports its target
  bool seekHeld_ = false;    // sought while paused: the target stays the position until Play
  double seekTarget_ = 0;
  QElapsedTimer seekClock_;
  int volume_ = 0;

  bool clickToPlay_ = false;
  bool showControls_ = false;
  bool showAudioControls_ = false;
  bool showGotoBar_ = false;
  bool showCaptioning_ = false;
};

}  // namespace tulm::media
