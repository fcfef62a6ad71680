// Marks along the start, for finding where its milliseconds go: with TULM_STARTUP_MARKS set, each mark prints
// "mark <ms since exec> <ms of this thread's processor time> <what>" to the error output; the exec's time comes
// from TULM_BENCH_EXEC_US (bench/startup_bench.sh sets both). Unset, a mark costs one test of a flag.
#pragma once

namespace tulm {

void markStartup(const char* what);

}  // namespace tulm
