// What both start-up benchmarks report: milliseconds from the exec the script timed to the first paint of the
// watched window, then, after a quiet second, the resident memory, the number of shared objects mapped, the
// milliseconds from the exec to main() (the loading of the libraries and their initialisers), and the
// milliseconds to the end of that first frame (what is drawn inside the paint counts there).
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace bench {

// Microseconds of the wall clock; the script hands its own reading, taken just before the exec, in
// TULM_BENCH_EXEC_US, so the loading of the program's libraries counts as it does for any program.
inline long long wallMicroseconds() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

inline long long residentKilobytes() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
  return -1;
}

inline int mappedSharedObjects() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return -1;
  QSet<QByteArray> files;
  for (const QByteArray& line : maps.readAll().split('\n')) {
    const int slash = line.indexOf('/');
    if (slash >= 0 && line.contains(".so")) files.insert(line.mid(slash));
  }
  return int(files.size());
}

inline double sinceExec() {
  const char* exec = std::getenv("TULM_BENCH_EXEC_US");
  return exec ? (wallMicroseconds() - std::atoll(exec)) / 1000.0 : 0;
}

// With TULM_STARTUP_MARKS set the start prints its stages (core/startup_marks.h), the paint and the frame in
// the same form, and ends with the first frame.
inline bool marking() { return std::getenv("TULM_STARTUP_MARKS") != nullptr; }

inline double threadCpuMs() {
  timespec cpu{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
  return cpu.tv_sec * 1000.0 + cpu.tv_nsec / 1e6;
}

// Made first thing in main(), watching the window once it exists.
class FirstPaint : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint && paintMs_ < 0) {
      paintMs_ = sinceExec();
      if (marking()) std::fprintf(stderr, "mark %.2f %.2f first paint\n", paintMs_, threadCpuMs());
      // The frame is complete (every child painted, the window flushed) when the loop next turns; this watcher
      // was installed last, so its call comes before anything else the paint set off.
      QMetaObject::invokeMethod(
          this,
          [this] {
            frameMs_ = sinceExec();
            if (!marking()) return;
            // Marking runs are for the stages of the start only: the rest of the figures are not waited for.
            std::fprintf(stderr, "mark %.2f %.2f first frame complete\n", frameMs_, threadCpuMs());
            std::fflush(stderr);
            std::_Exit(0);
          },
          Qt::QueuedConnection);
      QTimer::singleShot(1000, qApp, [this] {
        std::printf("%.1f %lld %d %.1f %.1f\n", paintMs_, residentKilobytes(), mappedSharedObjects(), mainMs_,
                    frameMs_);
        std::fflush(stdout);
        QCoreApplication::quit();
      });
    }
    return false;
  }

 private:
  double mainMs_ = sinceExec();
  double paintMs_ = -1;
  double frameMs_ = -1;
};

}  // namespace bench
