/*
 * Sleeps the frame loop, on SDL's performance counter, until one period after the current frame
 * began, or not once that has passed.
 */
#include "platform/sdl/frame_pacer.h"

#include <SDL.h>

namespace cirrolux {

namespace {

uint64_t NowNs() {
  const uint64_t ticks = SDL_GetPerformanceCounter(), rate = SDL_GetPerformanceFrequency();
  // Seconds and remainder are scaled apart, so ticks times a billion cannot overflow.
  return ticks / rate * 1'000'000'000u + ticks % rate * 1'000'000'000u / rate;
}

}  // namespace

void FramePacer::SetRate(int refreshRate) {
  period_ = 1'000'000'000u / static_cast<uint64_t>(refreshRate > 0 ? refreshRate : 60);
}

uint64_t FramePacer::NextStart(uint64_t nowNs) {
  const uint64_t due = last_ + period_;
  last_ = started_ && nowNs < due ? due : nowNs;
  started_ = true;
  return last_;
}

void FramePacer::Wait() {
  const uint64_t now = NowNs();
  const uint64_t start = NextStart(now);
  // Rounds to whole milliseconds: 1.6 ms sleeps 2.
  if (start > now) SDL_Delay(static_cast<uint32_t>((start - now + 500'000) / 1'000'000));
}

}  // namespace cirrolux
