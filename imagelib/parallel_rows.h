// Shares the rows of a picture out among the machine's cores for work that touches each row alone.
#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace imagelib {

// Calls work(first, last) on consecutive row ranges covering 0..rows, some on other threads, and returns
// when all are done; the first exception thrown by any range is thrown here. Each thread takes at least
// minRows rows: starting a thread costs more than a few short rows of pixel work.
template <class Work>
void parallelRows(size_t rows, Work work, size_t minRows = 64) {
  const size_t cores = std::max(1u, std::thread::hardware_concurrency());
  const size_t parts = std::clamp<size_t>(rows / std::max<size_t>(minRows, 1), 1, std::min<size_t>(cores, 32));
  std::exception_ptr failure;
  std::mutex failureLock;
  auto run = [&](size_t part) {
    try {
      work(rows * part / parts, rows * (part + 1) / parts);
    } catch (...) {
      std::lock_guard<std::mutex> guard(failureLock);
      if (!failure) failure = std::current_exception();
    }
  };
  std::vector<std::thread> threads;
  size_t started = 1;
  try {
    threads.reserve(parts - 1);
    for (; started < parts; ++started) threads.emplace_back(run, started);
  } catch (...) {  // no more threads to be had: this one does the rest
  }
  for (size_t part = started; part < parts; ++part) run(part);
  run(0);
  for (std::thread& t : threads) t.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace imagelib
