#pragma once
// Timing helpers for the benchmarks: the steady clock in milliseconds, and a step run many times
// with its median reported.
#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace cirrolux::bench {

// The steady (monotonic) clock in milliseconds.
inline double NowMs() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

inline void SleepMs(double ms) {
  std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms));
}

// Median duration of `step` in milliseconds over `runs` runs, after `warmUp` unmeasured ones.
inline double MedianMs(int runs, int warmUp, const std::function<void()>& step) {
  for (int i = 0; i < warmUp; ++i) step();
  std::vector<double> ms;
  ms.reserve(static_cast<size_t>(runs));
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    step();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count());
  }
  std::nth_element(ms.begin(), ms.begin() + runs / 2, ms.end());
  return ms[static_cast<size_t>(runs / 2)];
}

}  // namespace cirrolux::bench
