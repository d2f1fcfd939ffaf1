#include "platform/sdl/present_check.h"

namespace cirrolux {

namespace {

// This many presents in a row, each returning within seven eighths of a period of the last, show
// that the renderer does not wait. A present that waits may return early now and then, after one
// that returned late, but never many times in a row.
constexpr int kEarlyPresentsToDecide = 8;

}  // namespace

void PresentWaitCheck::Reset(bool claimsToWait) {
  waits_ = claimsToWait;
  early_ = 0;
  last_.reset();
}

void PresentWaitCheck::Presented(TimePoint now, std::chrono::nanoseconds period) {
  if (!waits_) return;
  const bool early = last_ && now - *last_ < period / 8 * 7;
  early_ = early ? early_ + 1 : 0;
  last_ = now;
  if (early_ >= kEarlyPresentsToDecide) waits_ = false;
}

}  // namespace cirrolux
