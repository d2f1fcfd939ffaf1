// The pace of the frames. Where presenting does not wait: a grid of the refresh period, kept when
// a frame starts a little late, started anew after a stall, never a burst. Where it waits for the
// refresh: each frame due a lead before the refresh it is meant for, a lead that grows when a frame
// misses its refresh and shrinks back while frames keep theirs.
#include <gtest/gtest.h>

#include "session/frame_pacer.h"

namespace cirrolux {
namespace {

constexpr uint64_t ms = 1'000'000;

TEST(FramePacer, KeepsToTheGridOfTheRefreshPeriod) {
  constexpr uint64_t period = 20 * ms;
  const struct {
    const char* What;
    uint64_t StartedAt;
    uint64_t NextDue;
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
    pacer.Started(s.StartedAt, period);
    EXPECT_EQ(pacer.NextNs(), s.NextDue) << s.What;
    EXPECT_FALSE(pacer.Due(s.NextDue - 1)) << s.What;
    EXPECT_TRUE(pacer.Due(s.NextDue)) << s.What;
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

TEST(FramePacer, TheLeastLeadIsAThirdOfAPeriodAndAMillisecondAtMostHalfAPeriod) {
  const struct {
    const char* Screen;
    uint64_t Period;
    uint64_t Lead;
  } screens[] = {
      {"30 Hz", 33'333'333, 12'111'111},
      {"60 Hz", 16'666'666, 6'555'555},
      {"144 Hz", 6'944'444, 3'314'814},
      {"240 Hz: half a period", 4'166'666, 2'083'333},
  };
  for (const auto& s : screens) EXPECT_EQ(FramePacer::LeastLeadNs(s.Period), s.Lead) << s.Screen;
}

// A 20 ms screen: the least lead is 7 666 666 ns, a miss adds 2.5 ms, a frame on time takes back
// 4882 ns (a 4096th of the period).
TEST(FramePacer, AWaitingPresentSetsTheNextFrameALeadBeforeTheNextRefresh) {
  constexpr uint64_t period = 20 * ms;
  const struct {
    const char* What;
    uint64_t StartedAt, RefreshAt;
    uint64_t NextDue, Lead;
  } steps[] = {
      {"the first frame", 0, 100 * ms, 112'333'334, 7'666'666},
      {"on time for the refresh at 120 ms", 112'333'334, 120 * ms, 132'333'334, 7'666'666},
      {"woken late, it missed the refresh at 140 ms: the lead grows", 139 * ms, 160 * ms,
       169'833'334, 10'166'666},
      {"on time again: the lead shrinks a little", 169'833'334, 180 * ms, 189'838'216, 10'161'784},
      {"after a pause without frames: no miss", 900 * ms, 920 * ms, 929'843'098, 10'156'902},
  };
  FramePacer pacer;
  for (const auto& s : steps) {
    pacer.Refreshed(s.StartedAt, s.RefreshAt, period);
    EXPECT_EQ(pacer.NextNs(), s.NextDue) << s.What;
    EXPECT_EQ(pacer.LeadNs(), s.Lead) << s.What;
    EXPECT_FALSE(pacer.Due(s.NextDue - 1)) << s.What;
    EXPECT_TRUE(pacer.Due(s.NextDue)) << s.What;
  }
}

TEST(FramePacer, TheLeadGrowsToAWholePeriodAtMostAndShrinksBackToTheLeast) {
  constexpr uint64_t period = 20 * ms;
  FramePacer pacer;
  uint64_t refresh = 100 * ms;
  pacer.Refreshed(0, refresh, period);
  // Every frame misses: woken at its due time, presented a refresh late.
  for (int i = 0; i < 12; ++i) {
    const uint64_t started = pacer.NextNs();
    refresh += 2 * period;
    pacer.Refreshed(started, refresh, period);
  }
  EXPECT_EQ(pacer.LeadNs(), period);
  EXPECT_EQ(pacer.NextNs(), refresh);  // as soon as the last present returned
  // Then every frame keeps its refresh: back to the least lead within a minute, and no further.
  for (int i = 0; i < 3000; ++i) {
    const uint64_t started = pacer.NextNs();
    refresh += period;
    pacer.Refreshed(started, refresh, period);
  }
  EXPECT_EQ(pacer.LeadNs(), 7'666'666u);
}

TEST(FramePacer, AFramePresentedWithoutWaitingGoesBackToTheGrid) {
  constexpr uint64_t period = 20 * ms;
  FramePacer pacer;
  pacer.Refreshed(0, 100 * ms, period);  // due at 112 333 334 ns
  pacer.Started(112'333'334, period);
  EXPECT_EQ(pacer.NextNs(), 132'333'334u);
  pacer.Started(133 * ms, period);
  EXPECT_EQ(pacer.NextNs(), 152'333'334u);
}

}  // namespace
}  // namespace cirrolux
