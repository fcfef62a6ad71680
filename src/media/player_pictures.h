// The player toolbar's built-in pictures: our own line drawings, in the sizes a skin's bitmaps replace them in.
#pragma once

#include <QPixmap>

namespace tulm::media {

enum class PlayerGlyph {
  Clock,      // track position (33 x 27)
  Speaker,    // sound volume (33 x 27)
  MenuArrow,  // the bar-mode button's arrow that opens the player menu
  Play,       // 27 x 27 from here to End
  Pause,
  Previous,
  Back,
  Stop,
  Forward,
  End,
  Autoplay,  // 25 x 25 from here on
  Autoformat,
  NoPlay,
  RepeatOn,
  RepeatOff,
  Unlocked,  // "Lock Player": the lock is open
  Locked,    // "Unlock Player"
};

QPixmap playerPicture(PlayerGlyph glyph, QSize size);

}  // namespace tulm::media
