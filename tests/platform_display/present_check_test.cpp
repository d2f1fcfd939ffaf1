// Whether a renderer that claims to wait for the refresh does, judged by when its presents return:
// a present that waits returns at refreshes, now and then late; one that does not returns as soon
// as the loop presents again, whether the loop presents back to back or a lead before each refresh.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/present_check.h"

namespace cirrolux {
namespace {

constexpr uint64_t kNsPerUs = 1'000;
constexpr uint64_t kPeriod = 16'666'666;  // 60 Hz

struct Case {
  std::string Name;
  bool Claims;
  // The time between two returns, repeated for 300 presents, in microseconds.
  std::vector<uint64_t> GapsUs;
  bool Waits;
};

TEST(PresentWaitCheck, DecidesFromWhenThePresentsReturn) {
  const Case cases[] = {
      {"returns at every refresh", true, {16'667}, true},
      {"at refreshes, now and then 3 ms late",
       true,
       {16'667, 16'667, 19'667, 13'667, 16'667},
       true},
      {"at refreshes, skipping one now and then", true, {16'667, 33'333, 16'667}, true},
      {"seven early returns in a row, then one on time",
       true,
       {14'000, 14'000, 14'000, 14'000, 14'000, 14'000, 14'000, 33'000},
       true},
      {"back to back, as a loop that presents at once", true, {400}, false},
      {"the loop's own pace, a least lead before each refresh", true, {11'500 + 400}, false},
      {"a renderer that does not claim to wait", false, {16'667}, false},
  };
  for (const Case& c : cases) {
    PresentWaitCheck check;
    check.Reset(c.Claims);
    uint64_t now = 1'000 * kNsPerUs;
    for (int i = 0; i < 300; ++i) {
      now += c.GapsUs[static_cast<size_t>(i) % c.GapsUs.size()] * kNsPerUs;
      check.Presented(now, kPeriod);
    }
    EXPECT_EQ(check.Waits(), c.Waits) << c.Name;
  }
}

TEST(PresentWaitCheck, ANewRendererIsTrustedAgain) {
  PresentWaitCheck check;
  check.Reset(true);
  uint64_t now = 0;
  for (int i = 0; i < 9; ++i) check.Presented(now += 400 * kNsPerUs, kPeriod);
  EXPECT_FALSE(check.Waits());
  check.Reset(true);
  EXPECT_TRUE(check.Waits());
  check.Presented(now += 400 * kNsPerUs,
                  kPeriod);  // the first present after the reset proves nothing
  EXPECT_TRUE(check.Waits());
}

}  // namespace
}  // namespace cirrolux
