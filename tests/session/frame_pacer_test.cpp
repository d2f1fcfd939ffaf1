// The pace of the frames. Where presenting does not wait: a grid of the refresh period, kept when
// a frame starts a little late, started anew after a stall, never a burst. Where it waits for the
// refresh: each frame due a lead before the refresh it is meant for, a lead that grows when a frame
// misses its refresh and shrinks back while frames keep theirs.
#include <gtest/gtest.h>

#include <chrono>

#include "session/frame_pacer.h"
#include "tests/support/time_print.h"

namespace cirrolux {
namespace {

using namespace std::chrono_literals;
using std::chrono::nanoseconds;

// A moment this long after the clock's start.
constexpr TimePoint At(nanoseconds sinceStart) { return TimePoint(sinceStart); }

TEST(FramePacer, KeepsToTheGridOfTheRefreshPeriod) {
  constexpr nanoseconds kPeriod = 20ms;
  const struct {
    const char* What;
    TimePoint StartedAt;
    TimePoint NextDue;
  } steps[] = {
      {"the first frame: a period after it", At(100ms), At(120ms)},
      {"on time", At(120ms), At(140ms)},
      {"woken a little late: the grid stays", At(141ms), At(160ms)},
      {"late again", At(163ms), At(180ms)},
      {"more than a period late: a new grid from here, no catching up", At(400ms), At(420ms)},
      {"and on it", At(420ms), At(440ms)},
  };
  FramePacer pacer;
  EXPECT_TRUE(pacer.Due(At(0ns)));
  for (const auto& s : steps) {
    pacer.Started(s.StartedAt, kPeriod);
    EXPECT_EQ(pacer.Next(), s.NextDue) << s.What;
    EXPECT_FALSE(pacer.Due(s.NextDue - 1ns)) << s.What;
    EXPECT_TRUE(pacer.Due(s.NextDue)) << s.What;
  }
}

// At 59.94 Hz the period is not a whole number of milliseconds; kept in nanoseconds, a minute of
// frames lands within a nanosecond per frame of the screen's own minute.
TEST(FramePacer, AFractionalPeriodDoesNotDrift) {
  constexpr nanoseconds kPeriod = 16'683'350ns;  // 59.94 Hz
  FramePacer pacer;
  TimePoint now = At(0ns);
  for (int frame = 0; frame < 3596; ++frame) {
    pacer.Started(now, kPeriod);
    now = pacer.Next() + 250us;  // every wake a quarter millisecond late
  }
  EXPECT_EQ(pacer.Next(), At(3596 * kPeriod));
}

TEST(FramePacer, TheLeastLeadIsAThirdOfAPeriodAndAMillisecondAtMostHalfAPeriod) {
  const struct {
    const char* Screen;
    nanoseconds Period;
    nanoseconds Lead;
  } screens[] = {
      {"30 Hz", 33'333'333ns, 12'111'111ns},
      {"60 Hz", 16'666'666ns, 6'555'555ns},
      {"144 Hz", 6'944'444ns, 3'314'814ns},
      {"240 Hz: half a period", 4'166'666ns, 2'083'333ns},
  };
  for (const auto& s : screens) EXPECT_EQ(FramePacer::LeastLead(s.Period), s.Lead) << s.Screen;
}

// A 20 ms screen: the least lead is 7 666 666 ns, a miss adds 2.5 ms, a frame on time takes back
// 4882 ns (a 4096th of the period).
TEST(FramePacer, AWaitingPresentSetsTheNextFrameALeadBeforeTheNextRefresh) {
  constexpr nanoseconds kPeriod = 20ms;
  const struct {
    const char* What;
    TimePoint StartedAt, RefreshAt;
    TimePoint NextDue;
    nanoseconds Lead;
  } steps[] = {
      {"the first frame", At(0ns), At(100ms), At(112'333'334ns), 7'666'666ns},
      {"on time for the refresh at 120 ms", At(112'333'334ns), At(120ms), At(132'333'334ns),
       7'666'666ns},
      {"woken late, it missed the refresh at 140 ms: the lead grows", At(139ms), At(160ms),
       At(169'833'334ns), 10'166'666ns},
      {"on time again: the lead shrinks a little", At(169'833'334ns), At(180ms), At(189'838'216ns),
       10'161'784ns},
      {"after a pause without frames: no miss", At(900ms), At(920ms), At(929'843'098ns),
       10'156'902ns},
  };
  FramePacer pacer;
  for (const auto& s : steps) {
    pacer.Refreshed(s.StartedAt, s.RefreshAt, kPeriod);
    EXPECT_EQ(pacer.Next(), s.NextDue) << s.What;
    EXPECT_EQ(pacer.Lead(), s.Lead) << s.What;
    EXPECT_FALSE(pacer.Due(s.NextDue - 1ns)) << s.What;
    EXPECT_TRUE(pacer.Due(s.NextDue)) << s.What;
  }
}

TEST(FramePacer, TheLeadGrowsToAWholePeriodAtMostAndShrinksBackToTheLeast) {
  constexpr nanoseconds kPeriod = 20ms;
  FramePacer pacer;
  TimePoint refresh = At(100ms);
  pacer.Refreshed(At(0ns), refresh, kPeriod);
  // Every frame misses: woken at its due time, presented a refresh late.
  for (int i = 0; i < 12; ++i) {
    const TimePoint started = pacer.Next();
    refresh += 2 * kPeriod;
    pacer.Refreshed(started, refresh, kPeriod);
  }
  EXPECT_EQ(pacer.Lead(), kPeriod);
  EXPECT_EQ(pacer.Next(), refresh);  // as soon as the last present returned
  // Then every frame keeps its refresh: back to the least lead within a minute, and no further.
  for (int i = 0; i < 3000; ++i) {
    const TimePoint started = pacer.Next();
    refresh += kPeriod;
    pacer.Refreshed(started, refresh, kPeriod);
  }
  EXPECT_EQ(pacer.Lead(), 7'666'666ns);
}

TEST(FramePacer, AFramePresentedWithoutWaitingGoesBackToTheGrid) {
  constexpr nanoseconds kPeriod = 20ms;
  FramePacer pacer;
  pacer.Refreshed(At(0ns), At(100ms), kPeriod);  // due at 112 333 334 ns
  pacer.Started(At(112'333'334ns), kPeriod);
  EXPECT_EQ(pacer.Next(), At(132'333'334ns));
  pacer.Started(At(133ms), kPeriod);
  EXPECT_EQ(pacer.Next(), At(152'333'334ns));
}

}  // namespace
}  // namespace cirrolux
