#include "media/main_player.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QRandomGenerator>
#include <QTimer>
#include <utility>

#include "core/language_table.h"
#include "core/message_texts.h"
#include "core/settings_records.h"
#include "media/mpv_starter.h"
#include "media/output_settings.h"
#include "media/player_menu_painter.h"
#include "media/player_toolbar.h"
#include "media/video_geometry.h"
#include "ui/controls.h"
#include "ui/menu_painters.h"
#include "ui/picture.h"
#include "viewers/viewer_engine.h"

namespace tulm {

using namespace media;

namespace {

// Keeps a control filling its parent whatever size the display takes; owned by the control it sizes.
class FillsParent : public QObject {
 public:
  explicit FillsParent(QWidget* control) : QObject(control), control_(control) {
    control->parentWidget()->installEventFilter(this);
    control->setGeometry(control->parentWidget()->rect());
  }

 private:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize && watched == control_->parentWidget())
      control_->setGeometry(control_->parentWidget()->rect());
    return false;
  }
  QWidget* control_;
};

// Re-fits the control whenever its host changes size; owned by the control.
class FitsHost : public QObject {
 public:
  FitsHost(QWidget* control, MainPlayer* player) : QObject(control), player_(player) {
    control->parentWidget()->installEventFilter(this);
  }

 private:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize && player_) player_->fitVideo();
    return false;
  }
  QPointer<MainPlayer> player_;  // a control let go of may outlive the player for a moment
};

int naturalSide(int v) { return v < 30001 ? v : 0; }

// A choice of the player menu's sub-menus. The words come from the line table, so that a language file replaces
// them; the figures have no line and read the same in every language.
struct Choice {
  const char* name;
  const char* figure;  // nullptr: the table's caption of name
};
constexpr Choice kFromPosition[] = {{"Begin1", nullptr}, {"From25", "25 %"}, {"From50", "50 %"},
                                    {"From75", "75 %"},  {"From90", "90 %"}, {"Random1", nullptr}};
constexpr Choice kTimeLength[] = {
    {"Length5", " 5 s"}, {"Length10", "10 s"}, {"Length15", "15 s"}, {"Length20", "20 s"}, {"Length25", "25 s"}};
constexpr Choice kOpenPosition[] = {{"pm1", nullptr}, {"pm2", "25 %"}, {"pm3", "50%"},
                                    {"pm4", "75%"},   {"pm5", "90%"},  {"pm6", nullptr}};
constexpr Choice kSetPosition[] = {{"Begin2", nullptr},    {"Position25", "25 %"}, {"Position50", "50 %"},
                                   {"Position75", "75 %"}, {"Position90", "90 %"}, {"Random2", nullptr},
                                   {"End1", nullptr}};
constexpr Choice kSetVolume[] = {
    {"Mute1", nullptr}, {"Volume25", "25 %"}, {"Volume50", "50 %"}, {"Volume75", "75 %"}, {"Maxim1", nullptr}};
constexpr std::pair<const char*, PlayMode> kPlayModes[] = {
    {"Normal1", PlayMode::Normal}, {"Random3", PlayMode::Random}, {"Preview2", PlayMode::Preview}};
// The keys of the extra window, shown only while it is.
constexpr const char* kKeyedItems[] = {"ShowHide1",       "BeginHome1", "PreviousUp1",
                                       "PausePlaySpace1", "NextDown1",  "ExitEsc1"};

QString captionOf(const Choice& choice) {
  return choice.figure ? QString::fromUtf8(choice.figure) : builtInText(1, choice.name);
}

void setBold(QAction* a, bool on) {
  if (!a) return;
  QFont f = a->font();
  f.setBold(on);
  a->setFont(f);
  ui::setMenuItemBold(a, on);
}

}  // namespace

MainPlayer::MainPlayer() {
  starter_ = new MpvStarter(
      [this](MpvHandle handle, bool drawVideo, const QString&) { controlReady(std::move(handle), drawVideo); }, this);
  t_musik_ = new QTimer(this);
  t_musik_->setObjectName("t_musik");
  t_musik_->setInterval(kTrackTickMs);
  connect(t_musik_, &QTimer::timeout, this, &MainPlayer::t_musikTimer);
  t_musik_position_ = new QTimer(this);
  t_musik_position_->setObjectName("t_musik_position");
  t_musik_position_->setInterval(kSeekTickMs);
  connect(t_musik_position_, &QTimer::timeout, this, &MainPlayer::t_musik_positionTimer);
  t_errors_ = new QTimer(this);
  t_errors_->setObjectName("t_errors");
  t_errors_->setInterval(kErrorShownMs);
  connect(t_errors_, &QTimer::timeout, this, &MainPlayer::t_errorsTimer);
  clock_.start();
}

// The toolbar and the menu belong to the engine's panel; the painter hands the menu back its style as it goes. The
// control goes with the player (its host would only take it later).
MainPlayer::~MainPlayer() { delete control_.data(); }

media::PlayerToolbar* MainPlayer::toolbar() const { return toolbar_; }

void MainPlayer::attach(ViewerEngine& engine) {
  engine_ = &engine;
  if (!toolbar_) buildToolbar(engine.musikPanel());
}

void MainPlayer::setSources(PlayerSources sources) { sources_ = std::move(sources); }

QString MainPlayer::fileName() const { return control_ ? control_->FileName() : waiting_; }

unsigned MainPlayer::random() const {
  return sources_.random ? sources_.random() : QRandomGenerator::global()->generate();
}

bool MainPlayer::showsPause() const { return pauseShown_; }

bool MainPlayer::makingControl() const { return starter_->busy(); }

// ---------------------------------------------------------------------------------------------------------
// Opening

MusicOutcome MainPlayer::openMusic(ViewerEngine& engine) {
  engine_ = &engine;
  const QString file = engine.currentFile();
  const QString ext = upperExtension(file);
  const bool inList = sources_.inMusicList && sources_.inMusicList(ext);
  // Another music file while one plays: the play-list question, unless the file is in the list already.
  if (exists() && !locked_ && inList && !list_.contains(file) && sources_.askPlayList) {
    const PlayListChoice choice = sources_.askPlayList();
    const MusicFilter filter{ext, engine.request().force_music, engine.request().force_text,
                             engine.request().force_image, sources_.inMusicList};
    auto addAll = [&](const QStringList& paths) {
      for (const QString& p : paths)
        if (filter.passes(p)) list_.append(p);
    };
    switch (choice) {
      case PlayListChoice::PlayFolder:
        break;
      case PlayListChoice::No:
        return MusicOutcome::Abandoned;
      case PlayListChoice::AddFile:
        list_.append(file);
        refreshLooks();
        return MusicOutcome::Abandoned;
      case PlayListChoice::AddSelected:
        if (sources_.selectedItems) addAll(sources_.selectedItems());
        refreshLooks();
        return MusicOutcome::Abandoned;
      case PlayListChoice::AddFolder:
        if (sources_.panelItems) addAll(sources_.panelItems());
        refreshLooks();
        return MusicOutcome::Abandoned;
    }
  }

  engine.prepareMusicDisplay();
  QWidget* video = engine.video();
  if (!toolbar_) buildToolbar(engine.musikPanel());
  if (!caption_ || caption_->parentWidget() != video) {
    caption_ = new QLabel(video);
    caption_->setObjectName("video_caption");
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setAutoFillBackground(true);
    new FillsParent(caption_);
  }
  caption_->clear();
  caption_->hide();
  t_errors_->stop();
  const MusicFilter filter{ext, engine.request().force_music, engine.request().force_text, engine.request().force_image,
                           sources_.inMusicList};
  rebuild(list_, sources_.panelItems ? sources_.panelItems() : QStringList(), file, filter);
  failedInRow_ = 0;
  if (!list_.contains(file)) {  // a file that no panel lists (the command line, a test)
    list_.clear();
    list_.append(file);
  }
  refreshLooks();
  t_musik_->stop();
  engine.request().force_music = true;
  engine.setPlayerActive(true);
  if (control_) {
    playFirst(file);
  } else {
    // The control waits for its mpv handle, which a worker makes (the first one loads libmpv); the file asked for
    // last plays once it is there.
    waiting_ = file;
    video->setCursor(Qt::BusyCursor);
    starter_->start(MpvRole::Player, &videoDrawingAvailable);
  }
  return MusicOutcome::Played;
}

void MainPlayer::playFirst(const QString& file) {
  control_->show();
  control_->setFileName(file);
  startCurrent(Start::FromPanel);
}

void MainPlayer::controlReady(MpvHandle handle, bool drawVideo) {
  const QString file = std::exchange(waiting_, QString());
  QWidget* video = engine_ ? engine_->video() : nullptr;
  if (video) video->unsetCursor();
  if (file.isEmpty() || !video) return;  // let go of while it was made: the handle goes unused
  if (!handle) {
    engine_->setPlayerActive(false);
    if (caption_) {
      caption_->setText(messageText(MessageLine::ErrorOpenMedia));
      caption_->show();
    }
    return;
  }
  makeControl(host_ ? host_.data() : video, std::move(handle), drawVideo);
  playFirst(file);
}

void MainPlayer::makeControl(QWidget* host, MpvHandle handle, bool drawVideo) {
  host_ = host;
  control_ = handle ? new MediaPlayer(host, std::move(handle), drawVideo) : new MediaPlayer(host);
  control_->setObjectName("player");
  control_->setMinimumSize(1, 1);
  control_->setFocusPolicy(Qt::NoFocus);
  control_->setClickToPlay(false);
  control_->setShowControls(false);
  control_->setShowAudioControls(false);
  control_->setShowGotoBar(false);
  control_->setShowCaptioning(false);
  control_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(control_, &MediaPlayer::customContextMenuRequested, this, [this](const QPoint& at) {
    if (errorState_ == 0 && pm_musik_bar_ && control_) pm_musik_bar_->popup(control_->mapToGlobal(at));
  });
  // A file that failed after Play returned (it opened slowly, or its sound found no output) counts as a failed
  // start: the fault shows and the track timer moves on once the error timer is over.
  connect(control_, &MediaPlayer::errorOccurred, this, [this](const QString&) {
    if (control_ && errorState_ == 0) startFailed();
  });
  connect(control_, &MediaPlayer::started, this, &MainPlayer::controlStarted);
  connect(control_, &MediaPlayer::DblClick, this, [this] {
    if (sources_.extraWindowRequested) sources_.extraWindowRequested();
  });
  new FitsHost(control_, this);
  fitVideo();
}

void MainPlayer::dropControl() {
  if (!control_) return;
  disconnect(control_, nullptr, this, nullptr);
  control_->retire();
  control_ = nullptr;
}

void MainPlayer::startCurrent(Start kind) {
  start_ = kind;
  control_->Play();
  if (kind == Start::Rebuild) return;
  // The file counts as playing while it opens, as one that plays: the track timer runs (a file that never opens
  // still ends its preview), and a failure, reported later, turns this into the fault.
  if (sources_.setPlayerMenuActive) sources_.setPlayerMenuActive(true);
  control_->show();
  if (caption_) caption_->hide();
  previewStart_ = clock_.elapsed();
  errorState_ = 0;
  pauseShown_ = true;
  showBar();
  refreshLooks();
  t_musik_->start();
}

// The file plays: what needs it open (its picture size, its length for the start position) is done now.
void MainPlayer::controlStarted() {
  failedInRow_ = 0;
  natural_ = QSize(naturalSide(control_->ImageSourceWidth()), naturalSide(control_->ImageSourceHeight()));
  control_->show();
  fitVideo();
  if (start_ == Start::Rebuild) return;
  if (start_ == Start::FromPanel && sources_.setTrayHint)
    sources_.setTrayHint(QFileInfo(control_->FileName()).fileName());
  previewStart_ = clock_.elapsed();
  const double at =
      startSeconds(openPosition_, mode_, previewFrom_, start_ != Start::FromPanel, control_->duration(), random());
  if (at > 0) control_->setCurrentPosition(at);
  showBar();
  refreshLooks();
}

void MainPlayer::startFailed() {
  errorState_ = 1;
  ++failedInRow_;
  if (sources_.setPlayerMenuActive) sources_.setPlayerMenuActive(false);
  control_->hide();
  if (caption_) {
    caption_->setText(messageText(MessageLine::ErrorOpenMedia));
    caption_->show();
    caption_->raise();
    if (engine_) ui::setColor(caption_, engine_->setupRecord().canvas_color);
  }
  if (engine_ && engine_->musikPanel()) engine_->musikPanel()->hide();
  pauseShown_ = true;  // the track timer counts the failed file as playing, so its end moves on
  t_musik_->start();
  t_errors_->start();
}

void MainPlayer::t_errorsTimer() {
  t_errors_->stop();
  errorState_ = 2;
  if (failedInRow_ >= std::max(1, list_.size())) {
    // Every entry failed in turn: moving on would only fail again, every few seconds, for ever. The fault stays
    // in view and the player waits for the user.
    t_musik_->stop();
    pauseShown_ = false;
    refreshLooks();
    if (engine_ && engine_->musikPanel() && engine_->viewingMain()) engine_->musikPanel()->show();
    return;
  }
  if (caption_) {
    caption_->clear();
    caption_->hide();
  }
  if (engine_ && engine_->musikPanel() && engine_->viewingMain()) engine_->musikPanel()->show();
}

void MainPlayer::release() {
  if (!waiting_.isEmpty()) {
    waiting_.clear();
    if (engine_ && engine_->video()) engine_->video()->unsetCursor();
  }
  t_musik_->stop();
  t_musik_position_->stop();
  t_errors_->stop();
  dropControl();
  host_ = nullptr;
  pauseShown_ = false;
  if (sources_.setPlayerMenuActive) sources_.setPlayerMenuActive(false);
  emit stateChanged();
}

// ---------------------------------------------------------------------------------------------------------
// The track timer

void MainPlayer::t_musikTimer() {
  if (!control_ || errorState_ == 1) return;
  if ((toolbar_ && toolbar_->bar->dragging()) || t_musik_position_->isActive()) return;
  if (errorState_ != 2) showBar();
  if (!pauseShown_) return;
  TrackFacts facts;
  facts.errorState = errorState_;
  facts.position = control_->CurrentPosition();
  facts.duration = control_->duration();
  facts.mode = mode_;
  facts.nowMs = clock_.elapsed();
  facts.previewStartMs = previewStart_;
  facts.previewLengthCode = previewLength_;
  facts.previewStepMs = sources_.previewStepMs;
  const TrackEnd end = trackEnd(facts);
  if (end == TrackEnd::Running) return;
  if (end == TrackEnd::ByTime) {
    t_musik_->stop();
    control_->setCurrentPosition(0);
  }
  const QString ended = control_->FileName();
  const NextTrack next = afterTrack(list_, rule_, repeat_, pending_, mode_, random(), ended,
                                    [](const QString& p) { return QFileInfo::exists(p); });
  switch (next.action) {
    case NextTrack::Action::Replay:
      // A file that failed is started anew, so that its next failure counts as one; a played one plays again.
      if (errorState_ == 2)
        startCurrent(Start::Next);
      else
        control_->Play();
      t_musik_->start();
      break;
    case NextTrack::Action::Play:
      playNamed(next.path);
      break;
    case NextTrack::Action::ClearViewer:
      t_musik_->stop();
      emit clearViewerRequested();
      break;
    case NextTrack::Action::Stay:
      t_musik_->stop();
      break;
  }
}

void MainPlayer::playNamed(const QString& path) {
  control_->setFileName(path);
  if (toolbar_ && barMode_ == BarMode::Position) toolbar_->bar->setValue(0);
  const QFileInfo info(path);
  const QString name = info.fileName();
  if (sources_.setTrayHint) sources_.setTrayHint(name);
  const qint64 kb = info.exists() ? qint64(info.size() * 0.001) : 0;
  if (engine_) {
    const QString size = messageText(MessageLine::Size) + ": " + QString::number(kb) + " KB";
    engine_->setMainHint(name + "\n" + messageText(MessageLine::Type) + ": " + "Musik, Video" + "\n" + size, true);
    if (engine_->viewingMain()) engine_->showLabels(name, " | " + size);
  }
  if (!info.exists()) return;
  startCurrent(Start::Next);
  emit stateChanged();
}

void MainPlayer::showBar() {
  if (!toolbar_ || !control_) return;
  const double position = control_->CurrentPosition(), duration = control_->duration();
  if (barMode_ == BarMode::Position) {
    toolbar_->bar->setMaximum(std::max(1, wholeSeconds(duration)));
    toolbar_->bar->setValue(std::min(toolbar_->bar->maximum(), wholeSeconds(position)));
  } else {
    toolbar_->bar->setMaximum(kVolumeSpan);
    toolbar_->bar->setValue(volumeBarValue(control_->Volume()));
  }
  const int percent = percentLabel(position, duration);
  if (percent >= 0) toolbar_->percent->setText(QString::number(percent) + " %");
}

// ---------------------------------------------------------------------------------------------------------
// The toolbar's commands

void MainPlayer::playIfPauseShown() {
  if (pauseShown_ && control_) control_->Play();
}

void MainPlayer::playPauseClick() {
  if (!control_) return;
  if (pauseShown_) {
    control_->Pause();
    pauseShown_ = false;
  } else {
    control_->Play();
    pauseShown_ = true;
    t_musik_->start();
  }
  refreshLooks();
}

void MainPlayer::beginClick() {
  if (!control_) return;
  control_->setCurrentPosition(0);
  if (toolbar_ && barMode_ == BarMode::Position) toolbar_->bar->setValue(0);
  playIfPauseShown();
}

void MainPlayer::previousClick() {
  if (!control_) return;
  pending_ = PendingStep::Previous;
  control_->setCurrentPosition(control_->duration());
}

void MainPlayer::stopClick() {
  if (!control_) return;
  control_->Stop();
  control_->setCurrentPosition(0);
  if (toolbar_) toolbar_->bar->setValue(0);
  pauseShown_ = false;
  refreshLooks();
}

void MainPlayer::endClick() {
  if (control_) control_->setCurrentPosition(control_->duration());
}

void MainPlayer::ruleClick(bool left) {
  rule_ = nextRuleAfterClick(rule_, left);
  repeat_ = repeatFor(rule_);
  refreshLooks();
}

void MainPlayer::repeatClick() {
  repeat_ = !repeat_;
  refreshLooks();
}

void MainPlayer::modeClick() {
  barMode_ = barMode_ == BarMode::Position ? BarMode::Volume : BarMode::Position;
  showBar();
  refreshLooks();
}

void MainPlayer::setLocked(bool on) {
  locked_ = on;
  refreshLooks();
}

void MainPlayer::lockClick() { setLocked(!locked_); }

void MainPlayer::setPlayMode(PlayMode mode) {
  mode_ = mode;
  refreshLooks();
}

void MainPlayer::seekPressed(int direction) {
  if (!control_) return;
  seekDirection_ = direction;
  seekPosition_ = wholeSeconds(control_->CurrentPosition());
  t_musik_position_->start();
}

void MainPlayer::t_musik_positionTimer() {
  if (!control_) return;
  const double duration = control_->duration();
  seekPosition_ = seekHeldStep(seekPosition_, seekDirection_, duration);
  if (toolbar_ && barMode_ == BarMode::Position) toolbar_->bar->setValue(wholeSeconds(seekPosition_));
  const int percent = percentLabel(seekPosition_, duration);
  if (toolbar_ && percent >= 0) toolbar_->percent->setText(QString::number(percent) + " %");
}

void MainPlayer::seekReleased() {
  if (!t_musik_position_->isActive() || !control_) return;
  t_musik_position_->stop();
  control_->setCurrentPosition(seekPosition_);
  playIfPauseShown();
}

void MainPlayer::barDragged(int x, int width) {
  if (!toolbar_ || !control_) return;
  toolbar_->bar->setValue(barValueAt(x, width, barMode_, control_->duration()));
  if (barMode_ == BarMode::Position && width > 0)
    toolbar_->percent->setText(QString::number(100 * std::clamp(x, 0, width) / width) + " %");
}

void MainPlayer::barReleased(int x, int width) {
  if (!control_) return;
  const int value = barValueAt(x, width, barMode_, control_->duration());
  if (barMode_ == BarMode::Position) {
    control_->setCurrentPosition(value);
    playIfPauseShown();
  } else {
    setVolume(value - kVolumeSpan);
  }
}

void MainPlayer::setVolume(int volume) {
  if (!control_) return;
  control_->setVolume(volume);
  showBar();
}

void MainPlayer::setPosition(int item) {
  if (!control_) return;
  control_->setCurrentPosition(menuPosition(item, control_->duration(), random()));
  playIfPauseShown();
}

void MainPlayer::setposmusik(int tenThousandths) {
  if (!control_) return;
  control_->setCurrentPosition(forwardBy(control_->CurrentPosition(), tenThousandths, control_->duration()));
  playIfPauseShown();
}

void MainPlayer::playEntry(int index) {
  if (!control_ || index < 0 || index >= list_.size()) return;
  pending_ = PendingStep::Entry;
  list_.setCurrent(index);
  control_->setCurrentPosition(control_->duration());
  // The track timer plays it on its next tick; a paused player would never get there.
  pauseShown_ = true;
  t_musik_->start();
}

// ---------------------------------------------------------------------------------------------------------
// Hosts

void MainPlayer::moveTo(QWidget* host) {
  // A control still being made is made there.
  if (!control_ && loading()) host_ = host;
  if (host != host_) rebuildIn(host);
}

void MainPlayer::rebuildIn(QWidget* host) {
  if (!control_ || !host) return;
  const int volume = control_->Volume();
  const QString file = control_->FileName();
  const double position = control_->CurrentPosition();
  const bool playing = pauseShown_;
  t_musik_->stop();
  dropControl();
  makeControl(host);
  control_->setVolume(volume);
  control_->setFileName(file);
  // The control keeps the position and the pause until the file is open; its picture size comes with its start.
  startCurrent(Start::Rebuild);
  control_->setCurrentPosition(position);
  if (!playing) control_->Pause();
  control_->show();
  fitVideo();
  t_musik_->start();
  if (engine_) engine_->setPlayerActive(true);
}

void MainPlayer::fitVideo() {
  if (!control_ || !host_) return;
  control_->setGeometry(fitInHost(host_->size(), natural_));
}

// ---------------------------------------------------------------------------------------------------------
// Toolbar and menu

void MainPlayer::buildToolbar(QWidget* panel) {
  toolbar_ = new PlayerToolbar(engine_->setupRecord(), panel);
  PlayerToolbar* t = toolbar_;
  auto both = [this](PlayerButton* b, auto left, auto right) {
    connect(b, &PlayerButton::clicked, this, left);
    connect(b, &PlayerButton::rightClicked, this, right);
  };
  both(
      t->play, [this] { playPauseClick(); }, [this] { playPauseClick(); });
  both(
      t->begin, [this] { beginClick(); }, [this] { previousClick(); });
  connect(t->back, &PlayerButton::pressed, this, [this] { seekPressed(-1); });
  connect(t->back, &PlayerButton::released, this, &MainPlayer::seekReleased);
  connect(t->forward, &PlayerButton::pressed, this, [this] { seekPressed(+1); });
  connect(t->forward, &PlayerButton::released, this, &MainPlayer::seekReleased);
  connect(t->stop, &PlayerButton::clicked, this, &MainPlayer::stopClick);
  connect(t->end, &PlayerButton::clicked, this, &MainPlayer::endClick);
  both(
      t->rule, [this] { ruleClick(true); }, [this] { ruleClick(false); });
  both(
      t->repeat, [this] { repeatClick(); }, [this] { repeatClick(); });
  connect(t->lock, &PlayerButton::clicked, this, &MainPlayer::lockClick);
  connect(t->bar, &PercentBar::dragged, this, &MainPlayer::barDragged);
  connect(t->bar, &PercentBar::released, this, &MainPlayer::barReleased);
  buildMenu(panel);
  if (engine_ && engine_->video()) engine_->video()->installEventFilter(this);
  connect(t->mode, &PlayerButton::clicked, this, &MainPlayer::modeClick);
  // The right click and the arrow open the menu at the button's right edge, below its top.
  auto openMenu = [this, t] {
    const bool borderless = engine_ && engine_->fullMode();
    QWidget* arrow = t->menuArrow;
    pm_musik_bar_->popup(arrow->mapToGlobal(QPoint(arrow->width() - (borderless ? 6 : 2), borderless ? 4 : 27)));
  };
  connect(t->mode, &PlayerButton::rightClicked, this, openMenu);
  connect(t, &PlayerToolbar::menuArrowClicked, this, openMenu);
  refreshLooks();
}

void MainPlayer::buildMenu(QWidget* owner) {
  pm_musik_bar_ = new QMenu(owner);
  QMenu* m = pm_musik_bar_;
  m->setObjectName("pm_musik_bar");
  auto item = [](QMenu* menu, const char* name, const QString& caption) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    return a;
  };
  auto sub = [](QMenu* menu, const char* name) {
    QMenu* s = menu->addMenu(builtInText(1, name));
    s->setObjectName(name);
    s->menuAction()->setObjectName(name);
    return s;
  };
  auto choices = [&](QMenu* menu, const auto& list, auto act) {
    for (int i = 0; i < int(std::size(list)); ++i)
      connect(item(menu, list[i].name, captionOf(list[i])), &QAction::triggered, this, [act, i] { act(i); });
  };
  auto keyed = [&](const char* name, std::function<void()> action) {
    QAction* a = item(m, name, builtInText(1, name));
    a->setVisible(false);
    connect(a, &QAction::triggered, this, std::move(action));
  };
  keyed("ShowHide1", [this] {
    if (sources_.mainWindowToggle) sources_.mainWindowToggle();
  });
  QAction* extra = item(m, "ExtraWindow1", builtInText(1, "ExtraWindow1"));
  connect(extra, &QAction::triggered, this, [this] {
    if (sources_.extraWindowRequested) sources_.extraWindowRequested();
  });
  keyed("BeginHome1", [this] { beginClick(); });
  keyed("PreviousUp1", [this] { previousClick(); });
  keyed("PausePlaySpace1", [this] { playPauseClick(); });
  keyed("NextDown1", [this] { endClick(); });
  keyed("ExitEsc1", [this] {
    if (sources_.extraWindowClosing) sources_.extraWindowClosing();
  });
  m->addSeparator();
  QMenu* modes = sub(m, "pm_mode");
  for (auto [name, mode] : kPlayModes)
    connect(item(modes, name, builtInText(1, name)), &QAction::triggered, this,
            [this, mode = mode] { setPlayMode(mode); });
  QMenu* preview = sub(modes, "Preview1");
  choices(sub(preview, "pm_from"), kFromPosition, [this](int i) {
    previewFrom_ = i;
    refreshLooks();
  });
  choices(sub(preview, "pm_time"), kTimeLength, [this](int i) {
    previewLength_ = i;
    refreshLooks();
  });
  choices(sub(m, "pm_position"), kOpenPosition, [this](int i) {
    openPosition_ = i;
    refreshLooks();
  });
  choices(sub(m, "pm_set_position"), kSetPosition, [this](int i) { setPosition(i); });
  choices(sub(m, "Volume1"), kSetVolume, [this](int i) { setVolume(menuVolume(i)); });
  m->addSeparator();
  sub(m, "PlayList1");

  // Sizes and looks: the first level as the viewer's menus (help context 999: no key texts; of its items only
  // the sub-menus "Play Mode", "Open Position" and "Play List" carry no tag), the choices narrower, the
  // play-list entries by their caption's length.
  ui::setMenuItemKind(m, ui::MenuItemKind::ViewerFirstLevel);
  int tag = 1;
  for (QAction* a : m->actions()) {
    if (a->isSeparator()) continue;
    ui::setHelpContext(a, 999);
    const QString name = a->objectName();
    ui::setTag(a, name == "pm_mode" || name == "pm_position" || name == "PlayList1" ? 0 : tag++);
  }
  for (const char* name : {"pm_mode", "Preview1"})
    ui::setMenuItemKind(m->findChild<QMenu*>(name), ui::MenuItemKind::ViewerFirstLevel);
  for (const char* name : {"pm_from", "pm_time", "pm_position", "pm_set_position", "Volume1"})
    ui::setMenuItemKind(m->findChild<QMenu*>(name), ui::MenuItemKind::PlayerChoice);
  ui::setMenuItemKind(m->findChild<QMenu*>("PlayList1"), ui::MenuItemKind::ListEntry);
  if (engine_) {
    ViewerEngine* engine = engine_;
    const SetupRecord& setup = engine->setupRecord();
    painter_ = std::make_unique<PlayerMenuPainter>(
        [&setup] { return setup.menu_font_size > 0 ? int(setup.menu_font_size) : 8; },
        ui::ViewerMenuColors{[engine] { return ui::fontColor(engine->fileNameCaption()); },
                             [engine] { return ui::color(engine->display()); },
                             [&setup] { return setup.button_hover_color; }, [engine] { return engine->viewingMain(); }},
        m);
    ui::paintMenuWith(m, painter_.get());
  }
}

void MainPlayer::setExtraWindowShown(bool shown, bool fullScreen) {
  if (!pm_musik_bar_) return;
  for (const char* name : kKeyedItems)
    if (auto* a = pm_musik_bar_->findChild<QAction*>(name)) a->setVisible(shown);
  if (auto* a = pm_musik_bar_->findChild<QAction*>("ShowHide1")) a->setEnabled(!fullScreen);
  if (auto* a = pm_musik_bar_->findChild<QAction*>("ExtraWindow1")) a->setVisible(!shown);
}

bool MainPlayer::eventFilter(QObject* watched, QEvent* event) {
  // `video` itself, around a picture smaller than it or a sound-only control: the same double click and menu.
  if (engine_ && watched == engine_->video()) {
    if (event->type() == QEvent::MouseButtonDblClick && control_ && sources_.extraWindowRequested)
      sources_.extraWindowRequested();
    if (event->type() == QEvent::ContextMenu && control_ && errorState_ == 0 && pm_musik_bar_)
      pm_musik_bar_->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
  }
  return QObject::eventFilter(watched, event);
}

void MainPlayer::refreshLooks() {
  if (toolbar_) {
    toolbar_->play->setText(pauseShown_ ? "Pause" : "Play");
    toolbar_->rule->setText(ruleCaption(rule_));
    toolbar_->repeat->setText(repeat_ ? "Repead on" : "Repead off");
    toolbar_->mode->setText(barMode_ == BarMode::Position ? "Track Position" : "Sound Volume");
    toolbar_->lock->setText(locked_ ? "Unlock Player" : "Lock Player");
  }
  if (!pm_musik_bar_) return;
  auto boldIn = [this](const auto& list, int current) {
    for (int i = 0; i < int(std::size(list)); ++i)
      setBold(pm_musik_bar_->findChild<QAction*>(list[i].name), i == current);
  };
  boldIn(kFromPosition, previewFrom_);
  boldIn(kTimeLength, previewLength_);
  boldIn(kOpenPosition, openPosition_);
  for (auto [name, mode] : kPlayModes) setBold(pm_musik_bar_->findChild<QAction*>(name), mode_ == mode);
  if (auto* entries = pm_musik_bar_->findChild<QMenu*>("PlayList1")) {
    entries->clear();
    for (int i = 0; i < list_.size(); ++i) {
      QAction* a = entries->addAction(list_.caption(i));
      a->setToolTip(list_.path(i));
      a->setData(i);
      ui::setTag(a, i);
      setBold(a, i == list_.current());
      connect(a, &QAction::triggered, this, [this, i] { playEntry(i); });
    }
  }
  emit stateChanged();
}

}  // namespace tulm
