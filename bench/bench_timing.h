#pragma once
// Timing helpers for the benchmarks: the steady clock, sleeps, and a step run many times with its
// median reported. A benchmark's figures keep fractions of a millisecond, so they are milliseconds
// held in a double, with the unit in the type.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

namespace cirrolux::bench {

using Ms = std::chrono::duration<double, std::milli>;
using Instant = std::chrono::steady_clock::time_point;

inline Instant Now() { return std::chrono::steady_clock::now(); }

inline void Sleep(Ms span) { std::this_thread::sleep_for(span); }

// The median of some values (of an even count, the upper middle one); there must be one at least.
template <typename T>
T MedianOf(std::vector<T> values) {
  const auto middle = values.begin() + static_cast<ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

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
  return MedianOf(std::move(spans));
}

}  // namespace cirrolux::bench
