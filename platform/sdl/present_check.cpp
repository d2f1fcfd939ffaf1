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
  last_ = 0;
}

void PresentWaitCheck::Presented(uint64_t nowNs, uint64_t periodNs) {
  if (!waits_) return;
  const bool early = last_ != 0 && nowNs - last_ < periodNs / 8 * 7;
  early_ = early ? early_ + 1 : 0;
  last_ = nowNs;
  if (early_ >= kEarlyPresentsToDecide) waits_ = false;
}

}  // namespace cirrolux
