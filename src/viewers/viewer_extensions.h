// What the content tiers (image, text, media) add to the viewer engine once the main window has made it: each
// module registers a step at install time, the start-up runs them all when the engine exists.
#pragma once

#include <functional>
#include <vector>

namespace tulm {

class ViewerEngine;

class ViewerExtensions {
 public:
  using Attach = std::function<void(ViewerEngine&)>;
  void add(Attach attach) { steps_.push_back(std::move(attach)); }
  void attachAll(ViewerEngine& engine) const {
    for (const Attach& step : steps_) step(engine);
  }

 private:
  std::vector<Attach> steps_;
};

}  // namespace tulm
