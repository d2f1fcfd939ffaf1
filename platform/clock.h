#pragma once
// The time as the game takes it: a monotonic clock for the loop, the time of day for new scenes.
#include <cstdint>

namespace cirrolux {

class Clock {
 public:
  virtual ~Clock() = default;
  // Monotonic nanoseconds from an arbitrary start.
  virtual uint64_t NowNs() = 0;
  // Milliseconds since midnight, local time.
  virtual uint32_t MillisecondsOfDay() = 0;
};

// The system's own clocks.
class SystemClock final : public Clock {
 public:
  uint64_t NowNs() override;
  uint32_t MillisecondsOfDay() override;
};

}  // namespace cirrolux
