// The media tier's windows and the ties of the player to the rest of the program.
#include "media/media_module.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QKeyEvent>

#include "media/full_screen_window.h"
#include "media/main_player.h"
#include "media/play_list_question.h"
#include "media/playing_frame.h"
#include "media/video_window.h"
#include "panels/file_panel.h"
#include "panels/folder_list.h"
#include "panels/folder_model.h"
#include "panels/panel_pair.h"
#include "ui/color.h"
#include "ui/program.h"
#include "viewers/auto_open_dialog.h"
#include "viewers/viewer_engine.h"

namespace tulm {

void installMedia(Program& program) {
  program.windows().add(3, [](QWidget& main) { return new media::VideoWindow(&main); });
  program.windows().add(8, [](QWidget& main) { return new media::FullScreenWindow(&main); });
  program.windows().add(20, [](QWidget& main) { return new media::PlayListQuestion(&main); });
}

void connectPlayer(Program& program, MainPlayer& player, ViewerEngine& engine,
                   std::function<void(const QString&)> trayHint) {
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
  sources.setTrayHint = std::move(trayHint);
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
  commands.add(CommandId::PlayerPlayList, [&player] {
    if (QMenu* menu = player.playerMenu())
      if (auto* entries = menu->findChild<QMenu*>("PlayList1")) entries->popup(QCursor::pos());
  });
}

}  // namespace tulm
