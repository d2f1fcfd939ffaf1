// The frame pacer's schedule: a period after the start of the last frame, at once when late,
// never a burst after a late frame.
#include <gtest/gtest.h>

#include "platform/sdl/frame_pacer.h"

namespace cirrolux {
namespace {

TEST(FramePacer, PeriodFollowsTheRefreshRate) {
  const struct {
    int rate;
    uint64_t periodNs;
  } cases[] = {{60, 16'666'666}, {0, 16'666'666}, {-5, 16'666'666}, {144, 6'944'444}, {50, 20'000'000}};
  for (const auto& c : cases) EXPECT_EQ(FramePacer(c.rate).PeriodNs(), c.periodNs) << c.rate;
}

TEST(FramePacer, Schedule) {
  constexpr uint64_t ms = 1'000'000;
  const struct {
    const char* what;
    uint64_t presentedAt;
    uint64_t nextStart;
  } steps[] = {
      {"first frame starts at once", 100 * ms, 100 * ms},
      {"a quick frame waits for the period", 103 * ms, 120 * ms},
      {"the next one a period later", 121 * ms, 140 * ms},
      {"exactly on time", 160 * ms, 160 * ms},
      {"a little late: at once", 185 * ms, 185 * ms},
      {"then a period after that", 190 * ms, 205 * ms},
      {"far behind: at once, no catching up", 400 * ms, 400 * ms},
      {"and a full period after it", 401 * ms, 420 * ms},
  };
  FramePacer pacer(50);
  for (const auto& s : steps) EXPECT_EQ(pacer.NextStart(s.presentedAt), s.nextStart) << s.what;
}

}  // namespace
}  // namespace cirrolux
