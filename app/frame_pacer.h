#pragma once
// The pace of the frames where presenting does not wait for the screen: one frame per refresh
// period, on a grid kept in nanoseconds, so that the scrolling (a fixed step per frame) runs at
// the screen's rate and the loop never spins a core.
#include <cstdint>

namespace cirrolux {

class FramePacer {
 public:
  // Whether a frame is due at nowNs.
  bool Due(uint64_t nowNs) const { return nowNs >= next_; }
  uint64_t NextNs() const { return next_; }

  // A frame was started at nowNs: the next is due one period after the point of the grid this one
  // was due at. A frame more than a period late starts the grid anew from itself, so the frames
  // after a stall never come faster to catch up.
  void Started(uint64_t nowNs, uint64_t periodNs);

 private:
  uint64_t next_ = 0;
};

}  // namespace cirrolux
