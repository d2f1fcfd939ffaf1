/*
 * Implements the system clock. Now reads the steady clock, so loop timing never jumps when the
 * wall clock is set. MillisecondsOfDay builds the local time of day from std::tm and the system
 * clock.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>

#include "platform/local_time.h"

namespace cirrolux {

TimePoint SystemClock::Now() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return TimePoint(std::chrono::duration_cast<std::chrono::nanoseconds>(since));
}

uint32_t SystemClock::MillisecondsOfDay() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const std::tm local = LocalTime(seconds);
  // std::tm holds whole seconds, so the milliseconds come from the epoch count: 01:00:05 and 250
  // ms give 3605 * 1000 + 250 = 3605250.
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  const long secondOfDay = (local.tm_hour * 60L + local.tm_min) * 60L + local.tm_sec;
  return static_cast<uint32_t>(secondOfDay * 1000 + ms);
}

}  // namespace cirrolux
