// The player as a viewer kind.
#include "viewers/player_kind.h"

#include "viewers/open_decision.h"
#include "viewers/viewer_engine.h"
#include "viewers/viewer_player.h"

namespace tulm {

bool PlayerKind::accepts(const OpenPlan& plan) const { return plan.content == OpenContent::Music; }

OpenEnd PlayerKind::open(ViewerEngine& engine, const OpenPlan&) {
  switch (player_.openMusic(engine)) {
    case MusicOutcome::Played:
      engine.request().force_music = true;
      return OpenEnd::Done;
    case MusicOutcome::Abandoned:
      // The player's play-list question ended the open; the player keeps the main window and plays on.
      engine.markPlaying();
      return OpenEnd::Ended;
    case MusicOutcome::Nothing:
      break;
  }
  return OpenEnd::Failed;
}

}  // namespace tulm
