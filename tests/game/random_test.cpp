#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/random.h"

namespace cirrolux {
namespace {

// The values below were taken once from the generator itself. They guard against an accidental
// change of the generator or of its seeding, which would silently change every scene a given time
// of day deals and every recorded session replayed against it.
TEST(RandomGenerator, SequenceIsPinned) {
  RandomGenerator rng(45296789);
  const std::vector<uint32_t> expected = {2791405049u, 226591940u, 1872617891u, 394798913u};
  for (uint32_t value : expected) EXPECT_EQ(rng.Next(), value);

  RandomGenerator dice(45296789);
  const std::vector<uint32_t> draws = {1039, 84, 697, 147, 1009, 730};
  for (uint32_t value : draws) EXPECT_EQ(dice.Random(1600), value);
}

TEST(RandomGenerator, ReseedingRestartsTheSequence) {
  RandomGenerator rng(7);
  const uint32_t first = rng.Next();
  rng.Next();
  rng.Seed(7);
  EXPECT_EQ(rng.Next(), first);
  rng.Seed(8);
  EXPECT_NE(rng.Next(), first);
}

TEST(RandomGenerator, DrawsStayInRangeAndReachBothEnds) {
  for (uint32_t n : {1u, 2u, 5u, 7u, 14u, 600u, 1600u}) {
    RandomGenerator rng(n);
    uint32_t low = n;
    uint32_t high = 0;
    for (int i = 0; i < 20000; ++i) {
      const uint32_t r = rng.Random(n);
      ASSERT_LT(r, n);
      low = std::min(low, r);
      high = std::max(high, r);
    }
    EXPECT_EQ(low, 0u) << "n = " << n;
    EXPECT_EQ(high, n - 1) << "n = " << n;
  }
  RandomGenerator rng(1);
  EXPECT_EQ(rng.Random(0), 0u);
}

}  // namespace
}  // namespace cirrolux
