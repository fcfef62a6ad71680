// The play list and the player's rules, without a player: stepping, modes, building from a folder, the numbers.
#include "media/play_list.h"

#include <gtest/gtest.h>

#include <QSet>

#include "media/player_rules.h"
#include "media/video_geometry.h"

namespace tulm::media {
namespace {

PlayList listOf(const QStringList& paths, int current = 0) {
  PlayList list;
  for (const QString& p : paths) list.append(p);
  list.setCurrent(current);
  return list;
}
const PlayList::Exists all = [](const QString&) { return true; };

TEST(PlayListTest, StepsWrapAndFilterByExtension) {
  const QStringList mixed = {"/m/a.mp3", "/m/b.wav", "/m/c.MP3", "/m/d.wav"};
  struct Case {
    const char* name;
    int current;
    QString filter;
    bool forward;
    std::optional<QString> path;
    int currentAfter;
  } cases[] = {
      {"next", 0, PlayList::kAnyExtension, true, "/m/b.wav", 1},
      {"past the end wraps", 3, PlayList::kAnyExtension, true, "/m/a.mp3", 0},
      {"before the start wraps", 0, PlayList::kAnyExtension, false, "/m/d.wav", 3},
      {"next mp3 skips the wave", 0, ".MP3", true, "/m/c.MP3", 2},
      {"next mp3 wraps to the start", 2, ".MP3", true, "/m/a.mp3", 0},
      {"previous wave", 3, ".WAV", false, "/m/b.wav", 1},
      {"no file of the extension", 0, ".OGG", true, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayList list = listOf(mixed, c.current);
    const PlayList::Found found = list.next(c.filter, c.forward, all);
    EXPECT_EQ(found.path, c.path);
    EXPECT_FALSE(found.clearsViewer);
    EXPECT_EQ(list.current(), c.currentAfter);
  }
  PlayList empty;
  EXPECT_FALSE(empty.next(PlayList::kAnyExtension, true, all).path);
}

TEST(PlayListTest, VanishedEntriesAreDroppedAndTheLastOneClearsTheViewer) {
  PlayList list = listOf({"/m/a.mp3", "/m/gone1.mp3", "/m/gone2.mp3", "/m/d.mp3"}, 0);
  const auto exists = [](const QString& p) { return !p.contains("gone"); };
  const PlayList::Found found = list.next(PlayList::kAnyExtension, true, exists);
  EXPECT_EQ(found.path, "/m/d.mp3");
  EXPECT_EQ(list.paths(), (std::vector<QString>{"/m/a.mp3", "/m/d.mp3"}));
  EXPECT_EQ(list.current(), 1);  // positions are indexes again

  PlayList back = listOf({"/m/a.mp3", "/m/gone.mp3", "/m/c.mp3"}, 2);
  EXPECT_EQ(back.next(PlayList::kAnyExtension, false, exists).path, "/m/a.mp3");
  EXPECT_EQ(back.size(), 2);
  EXPECT_EQ(back.current(), 0);

  PlayList only = listOf({"/m/gone.mp3"});
  const PlayList::Found none = only.next(PlayList::kAnyExtension, true, exists);
  EXPECT_FALSE(none.path);
  EXPECT_TRUE(none.clearsViewer);
}

TEST(PlayListTest, RandomWithOneEntryReplaysItAndOtherwiseMovesOneToN) {
  PlayList one = listOf({"/m/a.mp3"});
  for (unsigned r : {0u, 1u, 7u, 123456u})
    EXPECT_EQ(one.nextRandom(PlayList::kAnyExtension, true, r, all).path, "/m/a.mp3");

  PlayList four = listOf({"/m/0.mp3", "/m/1.mp3", "/m/2.mp3", "/m/3.mp3"}, 1);
  EXPECT_EQ(four.nextRandom(PlayList::kAnyExtension, true, 2, all).path, "/m/0.mp3");   // 1 + 2 mod 4 = 3 ahead
  EXPECT_EQ(four.nextRandom(PlayList::kAnyExtension, false, 5, all).path, "/m/2.mp3");  // 1 + 5 mod 4 = 2 back
}

TEST(PlayListTest, RebuildTakesThePanelsMusicInOrderAndFindsTheOpenedFile) {
  const QStringList panel = {"/m/readme.txt", "/m/a.mp3", "/m/b.WAV", "/m/c.mp3", "/m/sub"};
  MusicFilter byList;
  byList.extension = ".MP3";
  byList.inMusicList = [](const QString& e) { return e == ".MP3" || e == ".WAV"; };
  PlayList list;
  rebuild(list, panel, "/M/C.MP3", byList);
  EXPECT_EQ(list.paths(), (std::vector<QString>{"/m/a.mp3", "/m/b.WAV", "/m/c.mp3"}));
  EXPECT_EQ(list.current(), 2);
  EXPECT_EQ(list.caption(1), "b.WAV");

  MusicFilter forced = byList;  // F4 on a text file: only files of its extension
  forced.extension = ".TXT";
  forced.forceMusic = true;
  forced.inMusicList = [](const QString&) { return false; };
  rebuild(list, panel, "/m/readme.txt", forced);
  EXPECT_EQ(list.paths(), (std::vector<QString>{"/m/readme.txt"}));

  MusicFilter asText = byList;
  asText.forceText = true;
  rebuild(list, panel, "/m/a.mp3", asText);
  EXPECT_TRUE(list.empty());
}

TEST(PlayerRulesTest, TheRuleButtonCyclesBothWaysAndSetsRepeat) {
  EXPECT_EQ(nextRuleAfterClick(NextRule::Autoplay, true), NextRule::Autoformat);
  EXPECT_EQ(nextRuleAfterClick(NextRule::Autoformat, true), NextRule::NoPlayNext);
  EXPECT_EQ(nextRuleAfterClick(NextRule::NoPlayNext, true), NextRule::Autoplay);
  EXPECT_EQ(nextRuleAfterClick(NextRule::Autoplay, false), NextRule::NoPlayNext);
  EXPECT_EQ(nextRuleAfterClick(NextRule::NoPlayNext, false), NextRule::Autoformat);
  EXPECT_TRUE(repeatFor(NextRule::NoPlayNext));
  EXPECT_FALSE(repeatFor(NextRule::Autoplay));
  EXPECT_STREQ(ruleCaption(NextRule::NoPlayNext), "No play next media");
}

TEST(PlayerRulesTest, TrackEndsAtTheEndOnErrorOverAndAfterThePreviewLength) {
  struct Case {
    const char* name;
    TrackFacts facts;
    TrackEnd end;
  } cases[] = {
      {"playing", {0, 10, 60, PlayMode::Normal, 20000, 0, 2}, TrackEnd::Running},
      {"within the last second", {0, 59, 60, PlayMode::Normal, 0, 0, 2}, TrackEnd::ByTime},
      {"error over", {2, 0, 60, PlayMode::Normal, 0, 0, 2}, TrackEnd::ByError},
      {"still opening", {0, 0, 0, PlayMode::Normal, 0, 0, 2}, TrackEnd::Running},
      {"preview 14.9 s of 15", {0, 30, 60, PlayMode::Preview, 14999, 0, 2}, TrackEnd::Running},
      {"preview 15 s of 15", {0, 30, 60, PlayMode::Preview, 15000, 0, 2}, TrackEnd::ByTime},
      {"preview length code 0 is 5 s", {0, 30, 60, PlayMode::Preview, 105000, 100000, 0}, TrackEnd::ByTime},
      {"normal mode ignores the preview clock", {0, 30, 60, PlayMode::Normal, 999999, 0, 0}, TrackEnd::Running},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(trackEnd(c.facts), c.end);
  }
}

TEST(PlayerRulesTest, StartPositionUsesTheLaterOfOpenAndPreviewStart) {
  struct Case {
    int open;
    PlayMode mode;
    int from;
    bool useFrom;
    double seconds;
  } cases[] = {
      {0, PlayMode::Normal, 3, true, 0},   {1, PlayMode::Normal, 0, true, 25},  {4, PlayMode::Normal, 0, true, 90},
      {0, PlayMode::Preview, 2, true, 50}, {0, PlayMode::Preview, 2, false, 0}, {3, PlayMode::Preview, 1, true, 75},
      {1, PlayMode::Preview, 3, true, 75}, {5, PlayMode::Normal, 0, true, 9},  // 2 + 7 mod 95
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(startSeconds(c.open, c.mode, c.from, c.useFrom, 100, 7), c.seconds);
}

TEST(PlayerRulesTest, AfterATrackTheRuleRepeatAndPendingStepChooseWhatPlays) {
  const QStringList mixed = {"/m/a.mp3", "/m/b.wav", "/m/c.mp3"};
  struct Case {
    const char* name;
    NextRule rule;
    bool repeat;
    PendingStep pending;
    int current;
    NextTrack::Action action;
    QString path;
  } cases[] = {
      {"autoplay next", NextRule::Autoplay, false, PendingStep::Next, 0, NextTrack::Action::Play, "/m/b.wav"},
      {"autoplay previous", NextRule::Autoplay, false, PendingStep::Previous, 0, NextTrack::Action::Play, "/m/c.mp3"},
      {"autoformat next mp3", NextRule::Autoformat, false, PendingStep::Next, 0, NextTrack::Action::Play, "/m/c.mp3"},
      {"autoformat wraps", NextRule::Autoformat, false, PendingStep::Next, 2, NextTrack::Action::Play, "/m/a.mp3"},
      {"chosen entry", NextRule::Autoplay, false, PendingStep::Entry, 1, NextTrack::Action::Play, "/m/b.wav"},
      {"repeat replays", NextRule::Autoplay, true, PendingStep::Next, 0, NextTrack::Action::Replay, ""},
      {"no play next stays", NextRule::NoPlayNext, false, PendingStep::Next, 0, NextTrack::Action::Stay, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayList list = listOf(mixed, c.current);
    PendingStep pending = c.pending;
    const NextTrack next = afterTrack(list, c.rule, c.repeat, pending, PlayMode::Normal, 0, mixed[c.current], all);
    EXPECT_EQ(next.action, c.action);
    EXPECT_EQ(next.path, c.path);
    if (!c.repeat && c.rule != NextRule::NoPlayNext) {
      EXPECT_EQ(pending, PendingStep::Next);  // used up
    }
  }
  PlayList gone = listOf({"/m/only.mp3"});
  PendingStep pending = PendingStep::Next;
  EXPECT_EQ(afterTrack(gone, NextRule::Autoplay, false, pending, PlayMode::Normal, 0, "/m/only.mp3",
                       [](const QString&) { return false; })
                .action,
            NextTrack::Action::ClearViewer);
}

TEST(PlayerRulesTest, BarSeekAndMenuNumbers) {
  EXPECT_EQ(volumeBarValue(menuVolume(0)), 0);  // Mute: 0 of 9640
  EXPECT_EQ(menuVolume(0), -9640);
  EXPECT_EQ(menuVolume(2), -4820);
  EXPECT_EQ(menuVolume(4), 0);
  EXPECT_EQ(barValueAt(50, 200, BarMode::Position, 61), 15);
  EXPECT_EQ(barValueAt(-5, 200, BarMode::Position, 61), 0);
  EXPECT_EQ(barValueAt(300, 200, BarMode::Volume, 61), 9640);
  EXPECT_EQ(barValueAt(100, 200, BarMode::Volume, 61), 4820);
  EXPECT_EQ(percentLabel(30.9, 61), 50);
  EXPECT_EQ(percentLabel(3, 0), -1);
  // Forty 50 ms ticks (2 s held) move 40 % of the track, never past its ends.
  double at = 10;
  for (int i = 0; i < 40; ++i) at = seekHeldStep(at, +1, 100);
  EXPECT_NEAR(at, 50, 1e-9);
  EXPECT_DOUBLE_EQ(seekHeldStep(99.5, +1, 100), 100);
  EXPECT_DOUBLE_EQ(seekHeldStep(0.5, -1, 100), 0);
  EXPECT_DOUBLE_EQ(menuPosition(6, 80, 0), 80);
  EXPECT_DOUBLE_EQ(menuPosition(3, 80, 0), 60);
  EXPECT_DOUBLE_EQ(forwardBy(10, 2500, 80), 30);
}

TEST(VideoGeometryTest, SizeStepsToggleAndFit) {
  const QSize square(100, 100), clip(320, 240), screen(1280, 800);
  EXPECT_EQ(heightForWidth(160, clip), 120);
  EXPECT_EQ(heightForWidth(160, QSize(0, 0)), 0);
  // "M" on 60 x 60 with a square clip: 35 x 35, then nothing (both sides must be above 50).
  EXPECT_EQ(smallerStep(QSize(60, 60), square), QSize(35, 35));
  EXPECT_EQ(smallerStep(QSize(35, 35), square), QSize(35, 35));
  EXPECT_EQ(smallerStep(QSize(100, 80), QSize(0, 0)), QSize(75, 75));  // sound only: square
  EXPECT_EQ(largerStep(QSize(320, 240), clip, screen), QSize(345, 258));
  EXPECT_EQ(largerStep(QSize(1260, 100), clip, screen), screen);  // less than a step left
  EXPECT_EQ(fullScreenToggle(QRect(10, 10, 320, 240), clip, screen), QRect(0, 0, 1280, 800));
  EXPECT_EQ(fullScreenToggle(QRect(0, 0, 1280, 800), clip, screen), QRect(480, 280, 320, 240));
  EXPECT_EQ(fitInHost(QSize(363, 233), clip), QRect(1, 1, 361, 231));
  EXPECT_EQ(fitInHost(QSize(363, 233), QSize(0, 0)), QRect(1, 1, 1, 1));
}

}  // namespace
}  // namespace tulm::media
