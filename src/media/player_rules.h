// The player's rules as plain functions: the next-track rule button, where a track starts, when it has ended,
// what plays after it, and the numbers of the bar, the seek buttons and the menus.
#pragma once

#include <QString>
#include <cstdint>

#include "media/play_list.h"

namespace tulm::media {

enum class PlayMode { Normal = 0, Preview = 1, Random = 2 };
enum class NextRule { Autoplay, Autoformat, NoPlayNext };
// What the track timer does when the track ends (kept in the control's help context in the original).
enum class PendingStep { Next = 0, Previous = 1, Entry = 2 };
enum class BarMode { Position, Volume };

inline constexpr int kSilentVolume = -9640;
inline constexpr int kVolumeSpan = 9640;
inline constexpr int kTrackTickMs = 1000;
inline constexpr int kSeekTickMs = 50;
inline constexpr int kErrorShownMs = 7000;

// The rule button: a left click steps Autoplay -> Autoformat -> No play next -> Autoplay, a right click back.
NextRule nextRuleAfterClick(NextRule rule, bool leftClick);
// Entering "No play next media" turns repeat on, the two others turn it off.
inline bool repeatFor(NextRule rule) { return rule == NextRule::NoPlayNext; }
const char* ruleCaption(NextRule rule);  // "Autoplay", "Autoformat", "No play next media"

// Preview tracks last (code + 1) x 5 s.
inline constexpr std::int64_t kPreviewStepMs = 5000;
inline std::int64_t previewLengthMs(int lengthCode, std::int64_t stepMs = kPreviewStepMs) {
  return std::int64_t(lengthCode + 1) * stepMs;
}

// The percentage of a start code (1 "25 %" .. 4 "90 %", 5 random: 2 + r mod 95), -1 for 0 "Begin".
int startPercent(int code, unsigned r);
// Where a track starts, in seconds: the open position, and in Preview mode (for every track but the first from
// a panel) also the preview start; of the two the later code wins.
double startSeconds(int openPosition, PlayMode mode, int previewFrom, bool usePreviewFrom, double duration, unsigned r);

// One tick of the track timer, what it knows and what it decides.
struct TrackFacts {
  int errorState = 0;  // 0 normal, 1 error shown, 2 error over
  double position = 0, duration = 0;
  PlayMode mode = PlayMode::Normal;
  std::int64_t nowMs = 0, previewStartMs = 0;
  int previewLengthCode = 2;
  std::int64_t previewStepMs = kPreviewStepMs;
};
enum class TrackEnd { Running, ByError, ByTime };  // ByTime: the timer stops and the track rewinds first
TrackEnd trackEnd(const TrackFacts& facts);

// The step after an ended track: replay, play a path, stop there, or clear the viewer (its only entry vanished).
struct NextTrack {
  enum class Action { Replay, Play, Stay, ClearViewer } action = Action::Stay;
  QString path;
};
NextTrack afterTrack(PlayList& list, NextRule rule, bool repeat, PendingStep& pending, PlayMode mode, unsigned r,
                     const QString& endedPath, const PlayList::Exists& exists);

// The bar: in volume mode Volume + 9640 of 9640; positions in whole seconds (fractions dropped).
inline int volumeBarValue(int volume) { return volume + kVolumeSpan; }
inline int wholeSeconds(double seconds) { return int(seconds); }
int percentLabel(double position, double duration);  // -1 when the duration is 0
// A press at x on a bar of this width: the bar's value in either mode, clamped to the bar.
int barValueAt(int x, int width, BarMode mode, double duration);
// One 50 ms tick of a held Back (-1) or Forward (+1): 1 % of the duration, within 0 .. duration.
double seekHeldStep(double position, int direction, double duration);
// "Set Volume": Mute, 25 %, 50 %, 75 %, Maxim.
int menuVolume(int item);
// "Set Position": Begin, 25 %, 50 %, 75 %, 90 %, Random, End, in seconds.
double menuPosition(int item, double duration, unsigned r);
// setposmusik(n): n ten-thousandths of the duration further.
inline double forwardBy(double position, int tenThousandths, double duration) {
  return position + duration * tenThousandths / 10000.0;
}

}  // namespace tulm::media
