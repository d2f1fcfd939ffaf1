#pragma once
// Paces the frame loop to the screen's refresh rate where presenting a frame does not wait for
// the vertical blank, so that the loop never spins a core drawing frames nobody sees.
#include <cstdint>

namespace cirrolux {

class FramePacer {
 public:
  // Refreshes per second; 0 or less means unknown and gives 60.
  explicit FramePacer(int refreshRate = 60) { SetRate(refreshRate); }
  void SetRate(int refreshRate);
  uint64_t PeriodNs() const { return period_; }

  // The moment (monotonic nanoseconds) at which the next frame may start, given that the current
  // one has just been presented at `nowNs`: a period after the start of the current frame, or at
  // once when that moment has passed. A late frame never makes the next ones come faster.
  uint64_t NextStart(uint64_t nowNs);

  // Sleeps until the next frame may start.
  void Wait();

 private:
  uint64_t period_ = 0;
  uint64_t last_ = 0;  // start of the current frame
  bool started_ = false;
};

}  // namespace cirrolux
