#pragma once
// Whether a renderer that claims to wait for the screen's refresh when it presents really does,
// judged by when its presents return. One that waits returns at refreshes, never two within much
// less than a period, however the loop paces itself. The loop starts each frame a third of a
// period or more before the refresh it is meant for, so one that does not wait returns again
// within about two thirds of a period.
#include <optional>

#include "platform/clock.h"

namespace cirrolux {

class PresentWaitCheck {
 public:
  // Starts anew, trusting the renderer's claim.
  void Reset(bool claimsToWait);
  // A present returned at `now` on a screen of this refresh period.
  void Presented(TimePoint now, std::chrono::nanoseconds period);
  bool Waits() const { return waits_; }

 private:
  bool waits_ = false;
  int early_ = 0;  // presents in a row that returned early
  std::optional<TimePoint> last_;
};

}  // namespace cirrolux
