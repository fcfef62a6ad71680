// The media player as the viewer engine uses it: one control on its host (`video` at first), the play list
// built from the active panel, the toolbar, the player menu and the timers that move through the list.
#pragma once

#include <QElapsedTimer>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "media/media_player.h"
#include "media/play_list.h"
#include "media/player_rules.h"
#include "viewers/viewer_player.h"

class QLabel;
class QAction;
class QTimer;

namespace tulm {

namespace media {
class MpvStarter;
class PlayerToolbar;
class PlayerMenuPainter;
}  // namespace media

// The answer of the play-list question.
enum class PlayListChoice { No, PlayFolder, AddFile, AddSelected, AddFolder };

// What the player reads of the rest of the program; each is optional (tests leave most of them empty).
struct PlayerSources {
  std::function<QStringList()> panelItems;     // the active panel's items, in listing order
  std::function<QStringList()> selectedItems;  // the active panel's selected items
  std::function<bool(const QString& upperDotExtension)> inMusicList;
  // The play-list question; "Stop show this dialog" is kept by the dialog itself.
  std::function<PlayListChoice()> askPlayList;
  std::function<void(const QString& fileName)> setTrayHint;  // "" for the base hint
  std::function<void(bool)> setPlayerMenuActive;             // the tray's "Player" entry
  std::function<void()> extraWindowRequested;                // a double click on the picture, "Extra Window"
  std::function<void()> extraWindowClosing;                  // "Exit  [Esc]"
  std::function<void()> mainWindowToggle;                    // "Show/Hide  [H]"
  std::function<unsigned()> random;
  std::int64_t previewStepMs = media::kPreviewStepMs;  // one step of the preview lengths (tests shorten it)
};

class MainPlayer : public QObject, public ViewerPlayer {
  Q_OBJECT
 public:
  MainPlayer();
  ~MainPlayer() override;
  void setSources(PlayerSources sources);

  // The player exists from the open that asks for its control, while the control is still being made.
  bool exists() const override { return control_ != nullptr || loading(); }
  // The control is being made: the file asked for last plays once it is there.
  bool loading() const { return !waiting_.isEmpty(); }
  // A worker is making a control's mpv handle (for a file still asked for, or no longer).
  bool makingControl() const;
  bool locked() const override { return locked_; }
  void setLocked(bool on);
  QString fileName() const override;
  // Creates the control on the engine's `video` when missing, builds the play list, names the file and plays.
  MusicOutcome openMusic(ViewerEngine& engine) override;
  // Builds the toolbar on the engine's `musik_panel` and the player menu before the first open, so the skin and
  // the tray can reach them from the start.
  void attach(ViewerEngine& engine);
  void release() override;
  media::MediaPlayer* control() const { return control_; }

  // --- the state the toolbar and menus show ----------------------------------------------------------
  media::PlayList& playList() { return list_; }
  media::PlayMode playMode() const { return mode_; }
  void setPlayMode(media::PlayMode mode);
  void setPreviewFrom(int code) { previewFrom_ = code; }
  void setPreviewLength(int code) { previewLength_ = code; }
  void setOpenPosition(int code) { openPosition_ = code; }
  media::NextRule nextRule() const { return rule_; }
  bool repeat() const { return repeat_; }
  media::BarMode barMode() const { return barMode_; }
  int errorState() const { return errorState_; }
  bool showsPause() const;  // "Pause" shown: playing
  media::PlayerToolbar* toolbar() const;
  QMenu* playerMenu() const { return pm_musik_bar_; }
  QTimer* trackTimer() const { return t_musik_; }
  QTimer* seekTimer() const { return t_musik_position_; }

  // --- the toolbar's and menus' commands --------------------------------------------------------------
  void playPauseClick();
  void beginClick();
  void previousClick();  // right click on "Begin .. Previous", tray "< Previous"
  void stopClick();
  void endClick();  // also "Next"
  void ruleClick(bool left);
  void repeatClick();
  void modeClick();  // the bar-mode button's left click
  void lockClick();
  void seekPressed(int direction);
  void seekReleased();
  void barDragged(int x, int width);
  void barReleased(int x, int width);
  void setVolume(int volume);
  void setPosition(int item);
  void setposmusik(int tenThousandths);
  void playEntry(int index);
  // One tick of the track timer and of the seek timer (tests call them directly).
  void t_musikTimer();
  void t_musik_positionTimer();
  // The error timer: the fault caption goes and the next tick of the track timer moves on.
  void t_errorsTimer();
  QTimer* errorTimer() const { return t_errors_; }

  // --- hosts --------------------------------------------------------------------------------------------
  // Moves the player to host: the control is made anew there with the file, position and volume kept.
  void moveTo(QWidget* host);
  // The same on the same host (its window was made anew, as a border change does).
  void rebuildIn(QWidget* host);
  QWidget* host() const { return host_; }
  // Fits the control into its host: the picture fills it less 1 pixel, sound only is 1 x 1.
  void fitVideo();
  QSize naturalSize() const { return natural_; }
  // While the extra window is shown the menu offers its keys; "Show/Hide  [H]" is off during full screen.
  void setExtraWindowShown(bool shown, bool fullScreen = false);

 signals:
  // The player wants the main window cleared (its only entry vanished), as the request "999" does.
  void clearViewerRequested();
  void stateChanged();

 private:
  void buildToolbar(QWidget* panel);
  void buildMenu(QWidget* owner);
  bool eventFilter(QObject* watched, QEvent* event) override;
  void refreshLooks();
  // On handle (made to draw video or not) when given, else on one made here and now.
  void makeControl(QWidget* host, media::MpvHandle handle = {}, bool drawVideo = false);
  void controlReady(media::MpvHandle handle, bool drawVideo);
  // Lets go of the control without waiting for it (see MediaPlayer::retire).
  void dropControl();
  // How the file being started came: the first from a panel, a later track, or the same file on a new host.
  enum class Start { FromPanel, Next, Rebuild };
  void playFirst(const QString& file);
  // Plays FileName; the control reports later whether it started (controlStarted) or failed (startFailed).
  void startCurrent(Start kind);
  void controlStarted();
  void startFailed();
  void showBar();
  void playIfPauseShown();
  void playNamed(const QString& path);
  unsigned random() const;

  QPointer<ViewerEngine> engine_;  // the engine may go first when the program closes
  PlayerSources sources_;
  QPointer<media::MediaPlayer> control_;
  QPointer<QWidget> host_;
  QPointer<QLabel> caption_;                // the fault caption over `video`
  QPointer<media::PlayerToolbar> toolbar_;  // owned by `musik_panel`
  std::unique_ptr<media::PlayerMenuPainter> painter_;
  QPointer<QMenu> pm_musik_bar_;  // owned by `musik_panel`
  media::MpvStarter* starter_ = nullptr;
  QString waiting_;  // the file to play once the control is made ("" none)
  QTimer* t_musik_ = nullptr;
  QTimer* t_musik_position_ = nullptr;
  QTimer* t_errors_ = nullptr;
  QElapsedTimer clock_;

  media::PlayList list_;
  media::PlayMode mode_ = media::PlayMode::Normal;
  int previewFrom_ = 0, previewLength_ = 2, openPosition_ = 0;
  media::NextRule rule_ = media::NextRule::Autoplay;
  bool repeat_ = false;
  media::BarMode barMode_ = media::BarMode::Position;
  media::PendingStep pending_ = media::PendingStep::Next;
  int errorState_ = 0;
  Start start_ = Start::FromPanel;
  // Starts failed one after another: once every entry of the play list has failed, the player stops moving on.
  int failedInRow_ = 0;
  qint64 previewStart_ = 0;
  bool locked_ = false;
  bool pauseShown_ = false;
  int seekDirection_ = 0;
  double seekPosition_ = 0;
  QSize natural_;
};

}  // namespace tulm
