// The image view as a viewer kind; built into the viewer for now, so it still works on the engine's own controls.
#pragma once

#include "viewers/viewer_engine.h"
#include "viewers/viewer_kind.h"

namespace tulm {

class ViewerEngine::ImageView : public ViewerKind {
 public:
  bool accepts(const OpenPlan& plan) const override;
  OpenEnd open(ViewerEngine& e, const OpenPlan& plan) override;
  bool holdsMain(const ViewerEngine& e) const override;
  void pin(ViewerEngine& e) override;
  void show(ViewerEngine& e, int position) override;
};

}  // namespace tulm
