// The information page of a folder or of a file no list names: shown read-only in the main memo.
#pragma once

#include "viewers/viewer_kind.h"

namespace tulm {

class InfoPageKind : public ViewerKind {
 public:
  bool accepts(const OpenPlan& plan) const override;
  OpenEnd open(ViewerEngine& engine, const OpenPlan& plan) override;
};

}  // namespace tulm
