#pragma once
// The time as the game takes it: a monotonic clock for the loop, the time of day for new scenes.
// The loop's times are moments on the monotonic clock (`TimePoint`) and spans between them
// (`std::chrono` durations), so that their units are part of their types; a count of
// milliseconds or nanoseconds appears only where a C interface asks for one.
#include <chrono>
#include <cstdint>

namespace cirrolux {

class Clock;

// A moment on the monotonic clock, from its arbitrary start.
using TimePoint = std::chrono::time_point<Clock, std::chrono::nanoseconds>;
// The same in whole milliseconds, the grid of the game timers.
using TimePointMs = std::chrono::time_point<Clock, std::chrono::milliseconds>;

class Clock {
 public:
  virtual ~Clock() = default;
  // Monotonic: never goes back, whatever the system's time of day does.
  virtual TimePoint Now() = 0;
  // Milliseconds since midnight, local time.
  virtual uint32_t MillisecondsOfDay() = 0;
};

// The system's own clocks.
class SystemClock final : public Clock {
 public:
  TimePoint Now() override;
  uint32_t MillisecondsOfDay() override;
};

}  // namespace cirrolux
