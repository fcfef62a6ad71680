// Runs a loop over a large range on a few threads at once, each thread taking one stretch of it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

namespace tulm {

// Calls work(from, to) for consecutive stretches covering [0, n): one stretch per thread, a thread for every
// perThread items up to maxThreads, the caller's thread taking the first. Returns when all are done.
template <class Work>
void inChunks(std::size_t n, std::size_t perThread, std::size_t maxThreads, const Work& work) {
  const std::size_t threads = std::clamp<std::size_t>(n / std::max<std::size_t>(perThread, 1), 1, maxThreads);
  if (threads == 1) {
    work(std::size_t(0), n);
    return;
  }
  std::vector<std::thread> helpers;
  helpers.reserve(threads - 1);
  for (std::size_t t = 1; t < threads; ++t)
    helpers.emplace_back([&, t] { work(t * n / threads, (t + 1) * n / threads); });
  work(std::size_t(0), n / threads);
  for (std::thread& h : helpers) h.join();
}

}  // namespace tulm
