// The player as a viewer kind: music and video open through the injected ViewerPlayer; it has no pinned windows.
#pragma once

#include "viewers/viewer_kind.h"

namespace tulm {

class ViewerPlayer;

class PlayerKind : public ViewerKind {
 public:
  explicit PlayerKind(ViewerPlayer& player) : player_(player) {}
  bool accepts(const OpenPlan& plan) const override;
  OpenEnd open(ViewerEngine& engine, const OpenPlan& plan) override;

 private:
  ViewerPlayer& player_;
};

}  // namespace tulm
