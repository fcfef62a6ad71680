// The first clip of a run: the longest time the window's thread is held from the open until the clip plays, how long
// the open itself holds it (where the control is made inside the open, that is where libmpv is loaded), and how long
// the clip takes to play. The
// first clip loads libmpv, which happens once per process, so each run is a process of its own: the bench starts itself
// RUNS times and prints the median and worst of each figure. Usage: player_bench [RUNS]   (TULM_HOME must hold the
// shipped data/ folder: its lists make .wav a music file)
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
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

// One run in this process: prints "stall-ms open-call-ms playing-ms".
int once() {
  QTemporaryDir dir;
  const QString clip = dir.filePath("tone.wav");
  QFile f(clip);
  if (!f.open(QIODevice::WriteOnly) || f.write(tulm::test::pcmWave(2000)) < 0) return 1;
  f.close();
  auto running = tulm::startProgram({});
  tulm::MainPlayer* player = running->program.find<tulm::MainPlayer>();
  if (!player) return 1;

  // A 1 ms timer: the longest gap between two of its ticks is the longest the window's thread was held.
  QElapsedTimer clock;
  qint64 last = 0, stall = 0, openCall = 0, playing = -1;
  QTimer probe;
  probe.setInterval(1);
  QObject::connect(&probe, &QTimer::timeout, [&] {
    const qint64 now = clock.nsecsElapsed();
    stall = std::max(stall, now - last);
    last = now;
    if (player->control() && player->control()->PlayState() == tulm::media::MediaPlayer::State::Playing) {
      playing = now;
      QCoreApplication::quit();
    }
  });
  QTimer::singleShot(0, [&] {
    clock.start();
    last = 0;
    probe.start();
    const qint64 before = clock.nsecsElapsed();
    running->viewer->engine->open(clip, {}, {}, {}, tulm::ForceKind::None, true);
    openCall = clock.nsecsElapsed() - before;
  });
  QTimer::singleShot(10000, [] { QCoreApplication::exit(2); });
  if (QCoreApplication::exec() != 0 || playing < 0) return 1;
  std::printf("%.1f %.1f %.1f\n", stall / 1e6, openCall / 1e6, playing / 1e6);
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
  std::vector<double> stalls, opens, playing;
  for (int i = 0; i < runs; ++i) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {"--once"});
    if (!child.waitForFinished(30000) || child.exitCode() != 0) {
      std::fprintf(stderr, "player_bench: run %d failed: %s\n", i, child.readAllStandardError().constData());
      return 1;
    }
    const QList<QByteArray> words = child.readAllStandardOutput().trimmed().split('\n').last().split(' ');
    if (words.size() != 3) return 1;
    stalls.push_back(words[0].toDouble());
    opens.push_back(words[1].toDouble());
    playing.push_back(words[2].toDouble());
  }
  std::printf(
      "first clip, %d runs: longest stall median %.1f ms (worst %.1f), the open call median %.1f ms, playing after "
      "median %.1f ms\n",
      runs, median(stalls), *std::max_element(stalls.begin(), stalls.end()), median(opens), median(playing));
  return 0;
}
