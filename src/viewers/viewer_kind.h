// One kind of content the viewer shows (text, image, player, information page): the engine opens, pins and
// shows a file only through this face, so each kind can grow in its own tier.
#pragma once

namespace tulm {

class ViewerEngine;
struct OpenPlan;

// How an open step of a kind ended: shown, failed (the main window is cleared), or ended by the kind itself
// (the main window goes back to what it showed before).
enum class OpenEnd { Done, Failed, Ended };

class ViewerKind {
 public:
  virtual ~ViewerKind() = default;
  // accept: whether this kind takes the plan (its content, or for the information page its page).
  virtual bool accepts(const OpenPlan& plan) const = 0;
  // open: shows engine.currentFile() in the main window.
  virtual OpenEnd open(ViewerEngine& engine, const OpenPlan& plan) = 0;
  // pin: whether the main window holds this kind's content, which a pinned window can take a copy of.
  virtual bool holdsMain(const ViewerEngine&) const { return false; }
  virtual void pin(ViewerEngine&) {}
  // show: the pinned window at this bar position was selected.
  virtual void show(ViewerEngine&, int /*position*/) {}
};

}  // namespace tulm
