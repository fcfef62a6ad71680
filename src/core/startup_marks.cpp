#include "core/startup_marks.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace tulm {
namespace {

// Read once: the variables are set before the exec and never change.
struct MarkSettings {
  bool on = std::getenv("TULM_STARTUP_MARKS") != nullptr;
  long long execUs = std::getenv("TULM_BENCH_EXEC_US") ? std::atoll(std::getenv("TULM_BENCH_EXEC_US")) : 0;
};

}  // namespace

void markStartup(const char* what) {
  static const MarkSettings settings;
  if (!settings.on) return;
  const long long nowUs =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  timespec cpu{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
  std::fprintf(stderr, "mark %.2f %.2f %s\n", (nowUs - settings.execUs) / 1000.0,
               cpu.tv_sec * 1000.0 + cpu.tv_nsec / 1e6, what);
}

}  // namespace tulm
