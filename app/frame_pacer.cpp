/*
 * Moves the pacer's grid on by one period, or restarts it from now after a late frame.
 */
#include "app/frame_pacer.h"

namespace cirrolux {

void FramePacer::Started(uint64_t nowNs, uint64_t periodNs) {
  const uint64_t next = next_ + periodNs;
  next_ = next > nowNs ? next : nowNs + periodNs;
}

}  // namespace cirrolux
