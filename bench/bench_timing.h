#pragma once
// Timing helpers for the benchmarks: the steady clock, sleeps, and a step run many times with its
// median reported. A benchmark's figures keep fractions of a millisecond, so they are milliseconds
// held in a double, with the unit in the type.
#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace cirrolux::bench {

using Ms = std::chrono::duration<double, std::milli>;
using Instant = std::chrono::steady_clock::time_point;

inline Instant Now() { return std::chrono::steady_clock::now(); }

inline void Sleep(Ms span) { std::this_thread::sleep_for(span); }

// Median duration of `step` over `runs` runs, after `warmUp` unmeasured ones.
inline Ms Median(int runs, int warmUp, const std::function<void()>& step) {
  for (int i = 0; i < warmUp; ++i) step();
  std::vector<Ms> spans;
  spans.reserve(static_cast<size_t>(runs));
  for (int i = 0; i < runs; ++i) {
    const Instant start = Now();
    step();
    spans.emplace_back(Now() - start);
  }
  std::nth_element(spans.begin(), spans.begin() + runs / 2, spans.end());
  return spans[static_cast<size_t>(runs / 2)];
}

}  // namespace cirrolux::bench
