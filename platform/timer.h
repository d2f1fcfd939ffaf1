#pragma once
// A plain interval timer on a clock that its owner advances (milliseconds, monotonic).
//
// The game relies on these rules:
//  - a timer ticks only while it is enabled and its interval is not 0;
//  - enabling a stopped timer starts a full new period;
//  - enabling a running timer, or disabling a stopped one, changes nothing (the running period is
//    not restarted);
//  - a new interval starts a new period only when it differs from the old one;
//  - the ticks keep to their schedule, a grid of the interval from the start of the period: a
//    tick polled late leaves the next one where the grid puts it, so the pace of the game does not
//    depend on how often, or how late, the loop polls;
//  - a timer more than a period late ticks once, never in a burst, and goes on at the first point
//    of its grid after the late poll.
#include <cstdint>
#include <optional>

namespace cirrolux {

class Timer {
 public:
  Timer() = default;
  Timer(uint32_t intervalMs, bool enabled, uint64_t nowMs);

  uint32_t Interval() const { return interval_; }
  bool Enabled() const { return enabled_; }

  void SetInterval(uint32_t intervalMs, uint64_t nowMs);
  void SetEnabled(bool enabled, uint64_t nowMs);

  // True when the timer is due at nowMs; its next tick is then the next point of its grid.
  bool Poll(uint64_t nowMs);

  // When the next tick is due, or nothing when the timer cannot tick.
  std::optional<uint64_t> NextDue() const;

  // How many times the timer has ticked since it was made.
  uint64_t Ticks() const { return ticks_; }

 private:
  uint32_t interval_ = 0;
  bool enabled_ = false;
  uint64_t due_ = 0;
  uint64_t ticks_ = 0;
};

}  // namespace cirrolux
