#pragma once
// A plain interval timer driven by a clock that its owner advances (milliseconds, monotonic).
//
// The game relies on these rules:
//  - a timer ticks only while it is enabled and its interval is not 0;
//  - enabling a stopped timer starts a full new period;
//  - enabling a running timer, or disabling a stopped one, changes nothing (the running period is
//    not restarted);
//  - a late timer ticks once, never in a burst: after a tick the next one is a full period later.
#include <cstdint>
#include <optional>

namespace cirrolux {

class Timer {
 public:
  Timer() = default;
  Timer(uint32_t intervalMs, bool enabled, uint64_t nowMs);

  uint32_t Interval() const { return interval_; }
  bool Enabled() const { return enabled_; }

  // A new interval starts a new full period when the timer runs.
  void SetInterval(uint32_t intervalMs, uint64_t nowMs);
  void SetEnabled(bool enabled, uint64_t nowMs);

  // True when the timer is due at nowMs; the next period then starts at nowMs.
  bool Poll(uint64_t nowMs);

  // When the next tick is due, or nothing when the timer cannot tick.
  std::optional<uint64_t> NextDue() const;

 private:
  uint32_t interval_ = 0;
  bool enabled_ = false;
  uint64_t due_ = 0;
};

}  // namespace cirrolux
