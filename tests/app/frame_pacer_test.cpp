// The pace of the frames where presenting does not wait: a grid of the refresh period, kept when a
// frame starts a little late, started anew after a stall, never a burst.
#include <gtest/gtest.h>

#include "app/frame_pacer.h"

namespace cirrolux {
namespace {

TEST(FramePacer, KeepsToTheGridOfTheRefreshPeriod) {
  constexpr uint64_t ms = 1'000'000;
  constexpr uint64_t period = 20 * ms;
  const struct {
    const char* what;
    uint64_t startedAt;
    uint64_t nextDue;
  } steps[] = {
      {"the first frame: a period after it", 100 * ms, 120 * ms},
      {"on time", 120 * ms, 140 * ms},
      {"woken a little late: the grid stays", 141 * ms, 160 * ms},
      {"late again", 163 * ms, 180 * ms},
      {"more than a period late: a new grid from here, no catching up", 400 * ms, 420 * ms},
      {"and on it", 420 * ms, 440 * ms},
  };
  FramePacer pacer;
  EXPECT_TRUE(pacer.Due(0));
  for (const auto& s : steps) {
    pacer.Started(s.startedAt, period);
    EXPECT_EQ(pacer.NextNs(), s.nextDue) << s.what;
    EXPECT_FALSE(pacer.Due(s.nextDue - 1)) << s.what;
    EXPECT_TRUE(pacer.Due(s.nextDue)) << s.what;
  }
}

// At 59.94 Hz the period is not a whole number of milliseconds; kept in nanoseconds, a minute of
// frames lands within a nanosecond per frame of the screen's own minute.
TEST(FramePacer, AFractionalPeriodDoesNotDrift) {
  constexpr uint64_t period = 16'683'350;  // 59.94 Hz
  FramePacer pacer;
  uint64_t now = 0;
  for (int frame = 0; frame < 3596; ++frame) {
    pacer.Started(now, period);
    now = pacer.NextNs() + 250'000;  // every wake a quarter millisecond late
  }
  EXPECT_EQ(pacer.NextNs(), 3596u * period);
}

}  // namespace
}  // namespace cirrolux
