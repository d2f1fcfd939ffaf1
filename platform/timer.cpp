#include "platform/timer.h"

namespace cirrolux {

Timer::Timer(std::chrono::milliseconds interval, bool enabled, TimePointMs now)
    : interval_(interval) {
  SetEnabled(enabled, now);
}

void Timer::SetInterval(std::chrono::milliseconds interval, TimePointMs now) {
  if (interval == interval_) return;
  interval_ = interval;
  due_ = now + interval_;
}

void Timer::SetEnabled(bool enabled, TimePointMs now) {
  if (enabled && !enabled_) due_ = now + interval_;
  enabled_ = enabled;
}

bool Timer::Poll(TimePointMs now) {
  if (!enabled_ || interval_ == std::chrono::milliseconds::zero() || now < due_) return false;
  due_ += interval_;
  // More than a period late: skip the points of the grid that have passed, rather than tick for
  // each of them.
  if (due_ <= now) due_ += (now - due_) / interval_ * interval_ + interval_;
  ++ticks_;
  return true;
}

std::optional<TimePointMs> Timer::NextDue() const {
  if (!enabled_ || interval_ == std::chrono::milliseconds::zero()) return std::nullopt;
  return due_;
}

}  // namespace cirrolux
