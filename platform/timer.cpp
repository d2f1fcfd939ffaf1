#include "platform/timer.h"

namespace cirrolux {

Timer::Timer(uint32_t intervalMs, bool enabled, uint64_t nowMs) : interval_(intervalMs) {
  SetEnabled(enabled, nowMs);
}

void Timer::SetInterval(uint32_t intervalMs, uint64_t nowMs) {
  if (intervalMs == interval_) return;
  interval_ = intervalMs;
  due_ = nowMs + interval_;
}

void Timer::SetEnabled(bool enabled, uint64_t nowMs) {
  if (enabled && !enabled_) due_ = nowMs + interval_;
  enabled_ = enabled;
}

bool Timer::Poll(uint64_t nowMs) {
  if (!enabled_ || interval_ == 0 || nowMs < due_) return false;
  due_ += interval_;
  // More than a period late: skip the points of the grid that have passed, rather than tick for
  // each of them.
  if (due_ <= nowMs) due_ += (nowMs - due_) / interval_ * interval_ + interval_;
  ++ticks_;
  return true;
}

std::optional<uint64_t> Timer::NextDue() const {
  if (!enabled_ || interval_ == 0) return std::nullopt;
  return due_;
}

}  // namespace cirrolux
