// The media tier's windows (the extra video window TForm3, the full-screen window TForm8, the play-list
// question TForm20) and the ties of the
// viewer's player to them, the panels, the tray and the commands.
#pragma once

#include <QString>
#include <functional>

namespace tulm {

class Program;
class MainPlayer;
class ViewerEngine;

// Registers TForm3, TForm8 and TForm20.
void installMedia(Program& program);

// Once the viewer and its player exist: the play list reads the active panel and the music list, asks the
// question window, the tray's "Player" entries and "Extra Window" reach the player, and the player's request to
// clear the viewer reaches the engine. trayHint shows the playing file's name after the base hint ("" none).
void connectPlayer(Program& program, MainPlayer& player, ViewerEngine& engine,
                   std::function<void(const QString& fileName)> trayHint);

}  // namespace tulm
