#include "session/frame_pacer.h"

#include <algorithm>

namespace cirrolux {

namespace {

constexpr uint64_t kWakeGrainNs = 1'000'000;
// After a missed refresh the lead grows by an eighth of a period, and each frame on time takes
// back 1/4096 of a period: on a machine that keeps waking the loop late, the lead settles where
// about one frame in 512 misses its refresh.
constexpr uint64_t kGrowthPerMiss = 8;
constexpr uint64_t kShrinkPerFrame = 4096;

}  // namespace

void FramePacer::Started(uint64_t nowNs, uint64_t periodNs) {
  const uint64_t next = next_ + periodNs;
  next_ = next > nowNs ? next : nowNs + periodNs;
  target_ = 0;
}

void FramePacer::Refreshed(uint64_t startedNs, uint64_t refreshNs, uint64_t periodNs) {
  const uint64_t least = LeastLeadNs(periodNs);
  lead_ = std::clamp(lead_, least, periodNs);
  // A frame woken less than a period late that still came after the refresh it was meant for
  // missed it; one that started later than that followed a pause (no focus), not a late wake.
  const bool missed =
      target_ != 0 && startedNs < target_ + periodNs && refreshNs > target_ + periodNs / 2;
  if (missed) {
    lead_ = std::min(lead_ + periodNs / kGrowthPerMiss, periodNs);
  } else {
    lead_ = std::max(lead_ - std::min(lead_, periodNs / kShrinkPerFrame), least);
  }
  target_ = refreshNs + periodNs;
  next_ = target_ - lead_;
}

uint64_t FramePacer::LeastLeadNs(uint64_t periodNs) {
  return std::min(periodNs / 3 + kWakeGrainNs, periodNs / 2);
}

}  // namespace cirrolux
