#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <numeric>
#include <vector>

#include <benchmark/benchmark.h>

namespace bench {

// Times each frame of a benchmark, for the figures a person feels: the mean and the worst one
// in a hundred (a single slow frame is a visible stutter that a mean hides).
class FrameTimes {
 public:
  // Runs one frame, timed, and tells the benchmark its time.
  template <class Frame>
  void time(benchmark::State& state, Frame frame) {
    const auto start = std::chrono::steady_clock::now();
    frame();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    milliseconds_.push_back(seconds * 1e3);
  }

  // Adds "mean_ms", "p99_ms" and "over_16.7ms" (the share of frames that miss a 60 Hz display).
  void report(benchmark::State& state) {
    if (milliseconds_.empty()) return;
    std::vector<double> sorted = milliseconds_;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t p99 = std::min(sorted.size() - 1, sorted.size() * 99 / 100);
    const auto slow = std::count_if(sorted.begin(), sorted.end(), [](double ms) { return ms > 1000.0 / 60; });
    state.counters["mean_ms"] = std::accumulate(sorted.begin(), sorted.end(), 0.0) / static_cast<double>(sorted.size());
    state.counters["p99_ms"] = sorted[p99];
    state.counters["over_16.7ms"] = static_cast<double>(slow) / static_cast<double>(sorted.size());
  }

 private:
  std::vector<double> milliseconds_;
};

}  // namespace bench
