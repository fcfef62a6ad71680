// The media tier's windows and the ties of the player to the rest of the program.
#include "media/media_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPointer>

#include "media/full_screen_window.h"
#include "media/main_player.h"
#include "media/play_list_question.h"
#include "media/player_toolbar.h"
#include "media/playing_frame.h"
#include "media/video_window.h"
#include "panels/copy_window.h"
#include "panels/file_panel.h"
#include "panels/folder_list.h"
#include "panels/folder_model.h"
#include "panels/panel_pair.h"
#include "ui/color.h"
#include "ui/program.h"
#include "viewers/auto_open_dialog.h"
#include "viewers/viewer_engine.h"
#include "viewers/viewer_extensions.h"

namespace tulm {

namespace {

// The player of the main viewer, kept with the program's parts. It goes before the engine (kept earlier), and
// takes itself out of the engine first.
class ViewerPlayerPart {
 public:
  explicit ViewerPlayerPart(ViewerEngine& engine) : engine_(&engine) {}
  ~ViewerPlayerPart() {
    if (engine_ && engine_->player() == &player_) engine_->setPlayer(nullptr);
  }
  MainPlayer& player() { return player_; }

 private:
  QPointer<ViewerEngine> engine_;
  MainPlayer player_;
};

// The toolbar's pictures, each replaced by the skin's bitmap of its name, their hints by the language's lines.
void registerPictures(ThemedParts& themes, media::PlayerToolbar& toolbar) {
  for (media::PlayerButton* button : toolbar.buttons())
    for (std::size_t i = 0; i < button->faces().size(); ++i) {
      themes.addPicture(button->pictures()[i], button->faces()[i].skinFile);
      themes.addHint(button->pictures()[i], button->faces()[i].hintLine());
    }
}

// Kept before the player, so released after it: the program's close waits, boundedly, for the workers that destroy
// the players' mpv handles, so that none of them is left running when the application ends.
struct RetiredHandlesWait {
  ~RetiredHandlesWait() { media::waitForRetiredMpvHandles(media::kRetiredHandlesWaitMs); }
};

void connectPlayer(Program& program, MainPlayer& player, ViewerEngine& engine);

}  // namespace

void installMedia(Program& program) {
  program.keep(std::make_unique<RetiredHandlesWait>());
  program.windows().add(3, [](QWidget& main) { return new media::VideoWindow(&main); });
  program.windows().add(8, [](QWidget& main) { return new media::FullScreenWindow(&main); });
  program.windows().add(20, [](QWidget& main) { return new media::PlayListQuestion(&main); });
  // The main viewer's player, once the engine exists.
  program.need<ViewerExtensions>().add([&program](ViewerEngine& engine) {
    MainPlayer& player = program.keep(std::make_unique<ViewerPlayerPart>(engine)).player();
    program.provide(player);
    engine.setPlayer(&player);
    player.attach(engine);
    registerPictures(program.themes(), *player.toolbar());
    connectPlayer(program, player, engine);
  });
}

namespace {

void connectPlayer(Program& program, MainPlayer& player, ViewerEngine& engine) {
  PanelPair& pair = program.need<PanelPair>();
  auto active = [&pair] { return pair.panel(pair.activePanel() + 1); };
  auto* question = program.windows().get<media::PlayListQuestion>(20);
  auto* video = program.windows().get<media::VideoWindow>(3);
  auto* lists = program.windows().get<AutoOpenDialog>(16);
  QWidget* main = program.mainWindow();

  PlayerSources sources;
  sources.panelItems = [active] {
    QStringList paths;
    if (FilePanel* p = active())
      for (int row = 0; row < p->model()->rowCount(); ++row) paths << p->model()->filePath(row);
    return paths;
  };
  sources.selectedItems = [active] {
    QStringList paths;
    if (FilePanel* p = active())
      for (const QString& name : p->selectedNames()) paths << QDir(p->root()).filePath(name);
    return paths;
  };
  if (lists) sources.inMusicList = [lists](const QString& e) { return lists->lists().contains(ListKind::Music, e); };
  if (question) sources.askPlayList = [question] { return question->ask(); };
  sources.setTrayHint = [&engine](const QString& name) { engine.showTrayHint(name); };
  // The tray menu shows its "Player" entry while this is set (and the tray shows the playing picture).
  if (main) sources.setPlayerMenuActive = [main](bool on) { main->setProperty("playerMenuActive", on); };
  if (video) {
    video->setPlayer(&player);
    sources.extraWindowRequested = [video] { video->open(); };
    sources.extraWindowClosing = [video] { video->close(); };
    if (main) sources.mainWindowToggle = [main] { main->setVisible(!main->isVisible()); };
    QObject::connect(video, &media::VideoWindow::opened, &player, [&player, &program] {
      auto* full = program.windows().get<media::FullScreenWindow>(8);
      player.setExtraWindowShown(true, full && full->on());
    });
    QObject::connect(video, &media::VideoWindow::closed, &player, [&player, &engine, main, &program] {
      player.setExtraWindowShown(false);
      auto* full = program.windows().get<media::FullScreenWindow>(8);
      if (main && !(full && full->on())) main->show();
      if (player.exists()) player.moveTo(engine.video());
    });
    if (main)
      QObject::connect(video, &media::VideoWindow::mainWindowToggleRequested, main,
                       [main] { main->setVisible(!main->isVisible()); });
  }
  if (auto* full = program.windows().get<media::FullScreenWindow>(8)) {
    full->attach(&engine, engine.area(), &player, video);
    engine.setFullScreen({[full] { full->enter(); }, [full] { full->leave(); }, [full] { return full->on(); },
                          [full] {
                            full->setEnterWithoutChrome(true);
                            full->enter();
                          },
                          [full](QKeyEvent* e) { QCoreApplication::sendEvent(full, e); }});
    full->setImageKeys([&engine](QKeyEvent* e) { return engine.fullScreenImageKey(e); });
    // Back from the extra window while full screen lasts: the full-screen window comes to the front again.
    if (video)
      QObject::connect(video, &media::VideoWindow::closed, full, [full] {
        if (full->on()) full->raise();
      });
  }
  // The frame round the playing file in both panels, while frames are on.
  for (int side : {1, 2})
    if (FilePanel* p = pair.panel(side)) {
      auto* frame = new media::PlayingFrame(
          p->list(), [&player] { return player.exists() ? player.fileName() : QString(); },
          [&program] {
            return program.setup().show_playing_frame ? ui::toQColor(program.setup().playing_frame_color) : QColor();
          });
      QObject::connect(&player, &MainPlayer::stateChanged, frame, qOverload<>(&QWidget::update));
    }
  player.setSources(std::move(sources));
  QObject::connect(&player, &MainPlayer::clearViewerRequested, &engine,
                   [&engine] { engine.open("999", {}, {}, {}, ForceKind::None, true); });

  CommandRegistry& commands = program.commands();
  commands.add(CommandId::PlayerBegin, [&player] { player.beginClick(); });
  commands.add(CommandId::PlayerPrevious, [&player] { player.previousClick(); });
  commands.add(CommandId::PlayerPausePlay, [&player] { player.playPauseClick(); });
  commands.add(CommandId::PlayerNext, [&player] { player.endClick(); });
  // The tray's "Play List": the entries as the player menu holds them, the playing one bold.
  commands.setMenuEntries(CommandId::PlayerPlayList, [&player] {
    std::vector<CommandRegistry::MenuEntry> entries;
    media::PlayList& list = player.playList();
    for (int i = 0; i < list.size(); ++i)
      entries.push_back({list.caption(i), list.path(i), [&player, i] { player.playEntry(i); }, i == list.current()});
    return entries;
  });
  // F12 gave the main window a new border, which the control does not survive: it is made anew in `video`.
  commands.add(CommandId::PlayerRehost, [&player, &engine] {
    if (player.exists()) player.rebuildIn(engine.video());
  });
  // A file about to be deleted while the player holds it is asked about, and the player let go of it.
  if (auto* copy = program.windows().get<CopyWindow>(9))
    copy->setPlayer([&player] { return player.exists() ? player.fileName() : QString(); },
                    [&engine] { engine.open("999", {}, {}, {}, ForceKind::None, true); });
}

}  // namespace
}  // namespace tulm
