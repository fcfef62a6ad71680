// How long the window's thread is held by the player: the longest gap of a 1 ms timer over the first clip (from the
// open until it plays; the first clip loads libmpv, so each run is a process of its own), over the open of a second
// local clip, over three steps of "Next" through a play list, over the open of a file that cannot be played (until the
// fault shows), over a host change and over the player's end, each followed by 100 ms in which late work would show;
// with PLAYER_BENCH_VIDEO naming a video clip (of a music-list extension), also over its open and over the end of the
// player while it plays. The bench starts itself RUNS times and prints the median and worst of each figure.
// Usage: [PLAYER_BENCH_VIDEO=clip.mkv] player_bench [RUNS]   (TULM_HOME must hold the shipped data/ folder: its
// lists make .wav a music file). Offscreen with null outputs unless QT_QPA_PLATFORM, TULM_MPV_VO, TULM_MPV_AO say
// otherwise (QT_QPA_PLATFORM=xcb TULM_MPV_VO=libmpv draws the video, under X).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/startup.h"
#include "app/viewer_attachment.h"
#include "media/main_player.h"
#include "media/media_player.h"
#include "viewers/viewer_engine.h"
#include "wave_file.h"

namespace {

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

constexpr const char* kFigures[] = {"first clip stall", "first open call",   "first clip playing after", "play stall",
                                    "next stall",       "host change stall", "unplayable stall",         "end stall",
                                    "video play stall", "video end stall"};
constexpr int kFigureCount = int(std::size(kFigures));

// One step of a run: what it does, when it is over, and how long to go on watching after that.
struct Step {
  std::function<void()> act;
  std::function<bool()> done;
  int settleMs = 100;
  int repeats = 1;  // the step is done this many times in a row; its figure is the longest stall of all
};

bool write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// One run in this process: prints the figures, in milliseconds, in the order of kFigures.
int once() {
  QTemporaryDir dir;
  QStringList clips;
  for (const char* name : {"a.wav", "b.wav", "c.wav", "d.wav", "e.wav"}) {
    clips << dir.filePath(name);
    if (!write(clips.back(), tulm::test::pcmWave(2000))) return 1;
  }
  const QString broken = dir.filePath("broken.wav");
  if (!write(broken, QByteArray(4096, '\x5a'))) return 1;
  auto running = tulm::startProgram({});
  tulm::MainPlayer* player = running->program.find<tulm::MainPlayer>();
  if (!player) return 1;
  tulm::ViewerEngine* engine = running->viewer->engine.get();
  auto open = [engine](const QString& path) { engine->open(path, {}, {}, {}, tulm::ForceKind::None, true); };
  // The file is open and plays (a control that reports playing before its file has opened does not count).
  auto plays = [player](const QString& path) {
    tulm::media::MediaPlayer* c = player->control();
    return c && c->FileName() == path && c->duration() > 0 &&
           c->PlayState() == tulm::media::MediaPlayer::State::Playing;
  };
  // A file in the play list is opened without the play-list question.
  auto listed = [player](const QString& path) {
    if (!player->playList().contains(path)) player->playList().append(path);
  };

  QElapsedTimer clock;
  qint64 firstOpenCall = 0, firstPlaying = -1;
  int nextClip = 2;
  std::vector<Step> steps = {
      {[&] {
         const qint64 before = clock.nsecsElapsed();
         open(clips[0]);
         firstOpenCall = clock.nsecsElapsed() - before;
       },
       [&] {
         if (!plays(clips[0])) return false;
         if (firstPlaying < 0) firstPlaying = clock.nsecsElapsed();
         return true;
       }},
      {[&] {
         listed(clips[1]);
         open(clips[1]);
       },
       [&] { return plays(clips[1]); }},
      // "End" and the track timer's tick, as the button and the timer do it.
      {[&] {
         tulm::media::PlayList& list = player->playList();
         if (list.size() < 3) {
           list.clear();
           for (const QString& c : clips) list.append(c);
           list.setCurrent(1);
         }
         player->endClick();
         player->t_musikTimer();
       },
       [&] {
         if (!plays(clips[nextClip])) return false;
         ++nextClip;
         return true;
       },
       100, 3},
      // A host change (F12's new border, the extra window): the control is made anew and the file goes on.
      {[&] { player->rebuildIn(engine->video()); }, [&] { return plays(clips[4]); }},
      {[&] {
         listed(broken);
         open(broken);
       },
       [&] { return player->errorState() == 1; }},
      {[&] { player->release(); }, [] { return true; }, 200},
  };
  const QString video = qEnvironmentVariable("PLAYER_BENCH_VIDEO");
  if (!video.isEmpty()) {
    steps.push_back({[&] { open(video); }, [&] { return plays(video); }});
    steps.push_back({[&] { player->release(); }, [] { return true; }, 200});
  }

  std::vector<qint64> stalls(steps.size(), 0);
  std::size_t current = 0;
  int repeat = 0;
  qint64 last = 0, doneAt = -1;
  QTimer probe;
  probe.setInterval(1);
  auto begin = [&] {
    doneAt = -1;
    last = clock.nsecsElapsed();
    steps[current].act();
  };
  QObject::connect(&probe, &QTimer::timeout, [&] {
    const qint64 now = clock.nsecsElapsed();
    stalls[current] = std::max(stalls[current], now - last);
    last = now;
    if (doneAt < 0 && steps[current].done()) doneAt = now;
    if (doneAt < 0 || now - doneAt < steps[current].settleMs * 1000000LL) return;
    if (++repeat < steps[current].repeats) return begin();
    repeat = 0;
    if (++current == steps.size()) return QCoreApplication::quit();
    begin();
  });
  QTimer::singleShot(0, [&] {
    clock.start();
    probe.start();
    begin();
  });
  QTimer::singleShot(20000, [] { QCoreApplication::exit(2); });
  if (QCoreApplication::exec() != 0 || firstPlaying < 0) return 1;
  stalls.resize(8, 0);  // no video: its figures are 0
  std::printf("%.1f %.1f %.1f", stalls[0] / 1e6, firstOpenCall / 1e6, firstPlaying / 1e6);
  for (std::size_t k = 1; k < stalls.size(); ++k) std::printf(" %.1f", stalls[k] / 1e6);
  std::printf("\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("TULM_MPV_VO")) qputenv("TULM_MPV_VO", "null");
  if (qEnvironmentVariableIsEmpty("TULM_MPV_AO")) qputenv("TULM_MPV_AO", "null");
  if (argc > 1 && qstrcmp(argv[1], "--once") == 0) {
    QApplication app(argc, argv);
    return once();
  }
  QCoreApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
  std::vector<std::vector<double>> figures(kFigureCount);
  for (int i = 0; i < runs; ++i) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {"--once"});
    if (!child.waitForFinished(60000) || child.exitCode() != 0) {
      std::fprintf(stderr, "player_bench: run %d failed: %s\n", i, child.readAllStandardError().constData());
      return 1;
    }
    const QList<QByteArray> words = child.readAllStandardOutput().trimmed().split('\n').last().split(' ');
    if (words.size() != kFigureCount) return 1;
    for (int k = 0; k < kFigureCount; ++k) figures[k].push_back(words[k].toDouble());
  }
  std::printf("%d runs, milliseconds, median (worst):\n", runs);
  for (int k = 0; k < kFigureCount; ++k)
    std::printf("  %-26s %7.1f (%.1f)\n", kFigures[k], median(figures[k]),
                *std::max_element(figures[k].begin(), figures[k].end()));
  return 0;
}
