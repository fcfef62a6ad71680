// What the viewer engine needs of the single media player: whether it exists or is locked, the music step of
// an open, and releasing it.
#pragma once

#include <QString>

namespace tulm {

class ViewerEngine;

enum class MusicOutcome {
  Played,     // the file plays in the main window
  Abandoned,  // the player ended the open itself (its play-list question); the engine restores the main button
  Nothing,    // nothing was opened
};

class ViewerPlayer {
 public:
  virtual ~ViewerPlayer() = default;
  virtual bool exists() const = 0;
  virtual bool locked() const = 0;
  // The file playing, for locating it in a panel.
  virtual QString fileName() const = 0;
  // The music step of an open of engine.currentFile(); engine.prepareMusicDisplay() lays out the display.
  virtual MusicOutcome openMusic(ViewerEngine& engine) = 0;
  // Stops the player's timer and frees the control (an unlocked player that the next open does not use).
  virtual void release() = 0;
};

}  // namespace tulm
