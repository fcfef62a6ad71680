// The player's rules as plain functions.
#include "media/player_rules.h"

#include <QFileInfo>
#include <algorithm>

namespace tulm::media {

NextRule nextRuleAfterClick(NextRule rule, bool leftClick) {
  static constexpr NextRule order[] = {NextRule::Autoplay, NextRule::Autoformat, NextRule::NoPlayNext};
  const int i = int(rule);
  return order[(i + (leftClick ? 1 : 2)) % 3];
}

const char* ruleCaption(NextRule rule) {
  switch (rule) {
    case NextRule::Autoplay:
      return "Autoplay";
    case NextRule::Autoformat:
      return "Autoformat";
    case NextRule::NoPlayNext:
      break;
  }
  return "No play next media";
}

int startPercent(int code, unsigned r) {
  switch (code) {
    case 1:
      return 25;
    case 2:
      return 50;
    case 3:
      return 75;
    case 4:
      return 90;
    case 5:
      return int(2 + r % 95);
    default:
      return -1;
  }
}

double startSeconds(int openPosition, PlayMode mode, int previewFrom, bool usePreviewFrom, double duration,
                    unsigned r) {
  const bool preview = mode == PlayMode::Preview && usePreviewFrom;
  double at = 0;
  for (int k = 1; k <= 5; ++k)
    if (openPosition == k || (preview && previewFrom == k)) at = duration * startPercent(k, r) / 100.0;
  return at;
}

TrackEnd trackEnd(const TrackFacts& f) {
  if (f.errorState == 2) return TrackEnd::ByError;
  // A duration of 0 is a file still opening: its end is not known yet.
  if (f.duration > 0 && f.position >= f.duration - 1) return TrackEnd::ByTime;
  if (f.mode == PlayMode::Preview &&
      f.nowMs >= f.previewStartMs + previewLengthMs(f.previewLengthCode, f.previewStepMs))
    return TrackEnd::ByTime;
  return TrackEnd::Running;
}

NextTrack afterTrack(PlayList& list, NextRule rule, bool repeat, PendingStep& pending, PlayMode mode, unsigned r,
                     const QString& endedPath, const PlayList::Exists& exists) {
  NextTrack next;
  if (repeat) {
    next.action = NextTrack::Action::Replay;
    return next;
  }
  if (rule == NextRule::NoPlayNext) return next;
  const QString filter = rule == NextRule::Autoformat ? upperExtension(endedPath) : PlayList::kAnyExtension;
  PlayList::Found found;
  const PendingStep step = pending;
  pending = PendingStep::Next;
  switch (step) {
    case PendingStep::Entry:
      if (list.current() >= 0 && list.current() < list.size()) found.path = list.path(list.current());
      break;
    case PendingStep::Next:
    case PendingStep::Previous: {
      const bool forward = step == PendingStep::Next;
      found =
          mode == PlayMode::Random ? list.nextRandom(filter, forward, r, exists) : list.next(filter, forward, exists);
      break;
    }
  }
  if (found.clearsViewer) next.action = NextTrack::Action::ClearViewer;
  if (found.path) {
    next.action = NextTrack::Action::Play;
    next.path = *found.path;
  }
  return next;
}

int percentLabel(double position, double duration) {
  if (duration <= 0) return -1;
  return int(position / duration * 100);
}

int barValueAt(int x, int width, BarMode mode, double duration) {
  if (width <= 0) return 0;
  x = std::clamp(x, 0, width);
  if (mode == BarMode::Volume) return int(double(kVolumeSpan) * x / width);
  return int(duration * x / width);
}

double seekHeldStep(double position, int direction, double duration) {
  return std::clamp(position + direction * duration * 0.01, 0.0, std::max(0.0, duration));
}

int menuVolume(int item) {
  static constexpr int values[] = {-9640, -7230, -4820, -2410, 0};
  return values[std::clamp(item, 0, 4)];
}

double menuPosition(int item, double duration, unsigned r) {
  switch (item) {
    case 0:
      return 0;
    case 6:
      return duration;
    default:
      return duration * startPercent(item, r) / 100.0;
  }
}

}  // namespace tulm::media
