#pragma once
// A plain interval timer on a monotonic clock that its owner reads, on a grid of whole
// milliseconds.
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
#include <chrono>
#include <cstdint>
#include <optional>

#include "platform/clock.h"

namespace cirrolux {

class Timer {
 public:
  Timer() = default;
  Timer(std::chrono::milliseconds interval, bool enabled, TimePointMs now);

  std::chrono::milliseconds Interval() const { return interval_; }
  bool Enabled() const { return enabled_; }

  void SetInterval(std::chrono::milliseconds interval, TimePointMs now);
  void SetEnabled(bool enabled, TimePointMs now);

  // True when the timer is due at `now`; its next tick is then the next point of its grid.
  bool Poll(TimePointMs now);

  // When the next tick is due, or nothing when the timer cannot tick.
  std::optional<TimePointMs> NextDue() const;

  // How many times the timer has ticked since it was made.
  uint64_t Ticks() const { return ticks_; }

 private:
  std::chrono::milliseconds interval_{0};
  bool enabled_ = false;
  TimePointMs due_{};
  uint64_t ticks_ = 0;
};

}  // namespace cirrolux
