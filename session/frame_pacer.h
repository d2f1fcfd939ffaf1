#pragma once
// The pace of the frames: one frame per refresh period of the screen, so that the scrolling (a
// fixed step per frame) runs at the screen's rate and the loop never spins a core. Where the
// present returns at once the frames keep to a grid of the period, kept in nanoseconds. Where it
// waits for the screen's refresh, each frame starts a little before the refresh it is meant for,
// so that it is drawn from the newest input: started right after the last refresh, it would show
// input a whole period old by the time the screen shows it.
#include <chrono>
#include <optional>

#include "platform/clock.h"

namespace cirrolux {

class FramePacer {
 public:
  // Whether a frame is due at `now`.
  bool Due(TimePoint now) const { return now >= next_; }
  TimePoint Next() const { return next_; }

  // A frame was started at `now` and presented without waiting (or not at all): the next is due
  // one period after the point of the grid this one was due at. A frame more than a period late
  // starts the grid anew from itself, so the frames after a stall never come faster to catch up.
  void Started(TimePoint now, std::chrono::nanoseconds period);
  // A frame started at `started` was presented by a present that waited for the screen and
  // returned at `refresh`, the moment of a refresh: the next frame is due Lead before the next
  // refresh.
  void Refreshed(TimePoint started, TimePoint refresh, std::chrono::nanoseconds period);

  // How long before its refresh a frame starts: time to draw and present it, with room for a
  // wake that comes late. A third of a period and a millisecond (the loop sleeps in whole
  // milliseconds), but no more than half a period, while frames keep their refreshes; a frame that
  // misses its refresh all the same (a busy machine wakes the loop later) makes the lead an eighth
  // of a period longer, up to a whole period, and every frame on time takes a little of that back.
  std::chrono::nanoseconds Lead() const { return lead_; }
  static std::chrono::nanoseconds LeastLead(std::chrono::nanoseconds period);

 private:
  TimePoint next_{};
  std::optional<TimePoint> target_;  // the refresh the next frame is meant for; none on the grid
  std::chrono::nanoseconds lead_{0};
};

}  // namespace cirrolux
