#include "session/frame_pacer.h"

#include <algorithm>

namespace cirrolux {

namespace {

using std::chrono::nanoseconds;

constexpr nanoseconds kWakeGrain = std::chrono::milliseconds(1);
// After a missed refresh the lead grows by an eighth of a period, and each frame on time takes
// back 1/4096 of a period: on a machine that keeps waking the loop late, the lead settles where
// about one frame in 512 misses its refresh.
constexpr int kGrowthPerMiss = 8;
constexpr int kShrinkPerFrame = 4096;

}  // namespace

void FramePacer::Started(TimePoint now, nanoseconds period) {
  const TimePoint next = next_ + period;
  next_ = next > now ? next : now + period;
  target_.reset();
}

void FramePacer::Refreshed(TimePoint started, TimePoint refresh, nanoseconds period) {
  const nanoseconds least = LeastLead(period);
  lead_ = std::clamp(lead_, least, period);
  // A frame woken less than a period late that still came after the refresh it was meant for
  // missed it; one that started later than that followed a pause (no focus), not a late wake.
  const bool missed = target_ && started < *target_ + period && refresh > *target_ + period / 2;
  if (missed) {
    lead_ = std::min(lead_ + period / kGrowthPerMiss, period);
  } else {
    lead_ = std::max(lead_ - std::min(lead_, period / kShrinkPerFrame), least);
  }
  target_ = refresh + period;
  next_ = *target_ - lead_;
}

nanoseconds FramePacer::LeastLead(nanoseconds period) {
  return std::min(period / 3 + kWakeGrain, period / 2);
}

}  // namespace cirrolux
