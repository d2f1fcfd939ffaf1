/*
 * Checks the hit boxes that shots are tested against. Contains counts a box's edges as inside and
 * an inverted box as empty. TargetHitBox derives a target's box from its path values, the parity
 * of its index and the scroll offset, and BonusHitBox does the same for the bonus craft. Boxes are
 * written Left, Top, Right, Bottom, the order PrintTo prints them. Several cases then set a fall
 * with a large drop and expect the same box, which shows that neither box follows the drop.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "input/hit_test.h"

namespace cirrolux {

// Readable failure messages: "{left 120, top 40, right 170, bottom 70}".
void PrintTo(const HitBox& b, std::ostream* os) {
  *os << "{left " << b.Left << ", top " << b.Top << ", right " << b.Right << ", bottom " << b.Bottom
      << "}";
}

namespace {

using Box = HitBox;

TEST(HitBox, AllEdgesBelongToTheBox) {
  // A box right of and below zero, a box left of zero that touches zero at its bottom, and a
  // single point where all four corners and the middle coincide.
  const Box boxes[] = {{10, 20, 30, 40}, {-680, -5, -630, 0}, {5, 5, 5, 5}};
  for (const Box& b : boxes) {
    SCOPED_TRACE(testing::PrintToString(b));
    EXPECT_TRUE(Contains(b, b.Left, b.Top)) << "top left";
    EXPECT_TRUE(Contains(b, b.Right, b.Bottom)) << "bottom right";
    EXPECT_TRUE(Contains(b, b.Left, b.Bottom)) << "bottom left";
    EXPECT_TRUE(Contains(b, b.Right, b.Top)) << "top right";
    // Integer division truncates toward zero, so for {-680, -5, -630, 0} the middle is (-655, -2).
    EXPECT_TRUE(Contains(b, (b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2)) << "middle";
    EXPECT_FALSE(Contains(b, b.Left - 1, b.Top)) << "left of the box";
    EXPECT_FALSE(Contains(b, b.Right + 1, b.Bottom)) << "right of the box";
    EXPECT_FALSE(Contains(b, b.Left, b.Top - 1)) << "above the box";
    EXPECT_FALSE(Contains(b, b.Right, b.Bottom + 1)) << "below the box";
  }
  // Left 20 exceeds right 10, so no x can satisfy both horizontal edges, even though 15 lies
  // between the two numbers.
  EXPECT_FALSE(Contains({20, 10, 10, 20}, 15, 15)) << "an empty box holds nothing";
}

// One row of the table: the path values written into one target, the scroll offset, and the box
// expected from them.
struct TargetBoxCase {
  std::string Name;
  size_t Index;
  uint8_t XScale;
  double Angle;
  uint8_t YScale;
  double Sine;
  int32_t ScrollX;
  Box Expected;
};

void PrintTo(const TargetBoxCase& c, std::ostream* os) { *os << c.Name; }

class TargetBox : public testing::TestWithParam<TargetBoxCase> {};

// Left, top and right add their constant before truncating toward zero; bottom adds it after.
TEST_P(TargetBox, FollowsThePathWithItsOwnTruncation) {
  const TargetBoxCase& c = GetParam();
  GameState s;
  // Only this target is changed; the others keep GameState's defaults.
  Target& t = s.Targets[c.Index];
  t.XScale = c.XScale;
  t.Angle = c.Angle;
  t.YScale = c.YScale;
  t.Sine = c.Sine;
  s.ScrollX = c.ScrollX;
  EXPECT_EQ(TargetHitBox(s, c.Index), c.Expected);
  // A fall moves the sprite, never the box.
  t.Falling = true;
  // A drop far larger than the box's 30-pixel height would show at once if the box followed the
  // sprite.
  t.Drop = 300;
  EXPECT_EQ(TargetHitBox(s, c.Index), c.Expected) << "falling";
}

// ScalesMultiply gets the Even box from XScale 40 × Angle 2.5 = 100 and YScale 20 × Sine 0.5 = 10.
// A sine of -10.5 yields top 19 but bottom 50, while +10.5 yields the same box as 10. ScrollX -800
// moves only the horizontal edges, 120..170 to -680..-630.
INSTANTIATE_TEST_SUITE_P(
    Cases, TargetBox,
    testing::Values(
        TargetBoxCase{"Even", 0, 1, 100, 1, 10, 0, {120, 40, 170, 70}},
        TargetBoxCase{"Odd", 1, 1, 100, 1, 10, 0, {120, 50, 215, 90}},
        TargetBoxCase{"ScalesMultiply", 4, 40, 2.5, 20, 0.5, 0, {120, 40, 170, 70}},
        TargetBoxCase{"EvenNegativeFraction", 2, 1, 100, 1, -10.5, 0, {120, 19, 170, 50}},
        TargetBoxCase{"EvenPositiveFraction", 2, 1, 100, 1, 10.5, 0, {120, 40, 170, 70}},
        TargetBoxCase{"OddNegativeFraction", 3, 1, 100, 1, -10.5, 0, {120, 29, 215, 70}},
        TargetBoxCase{"OddTopAroundZero", 5, 1, 100, 1, -40.5, 0, {120, 0, 215, 40}},
        TargetBoxCase{"EvenScrolledFarRight", 0, 1, 100, 1, 10, -800, {-680, 40, -630, 70}},
        TargetBoxCase{"OddScrolledFarRight", 5, 1, 100, 1, 10, -800, {-680, 50, -585, 90}},
        TargetBoxCase{"EvenLeftOfTheWorld", 0, 1, -30.5, 1, 0, 0, {-10, 30, 39, 60}},
        TargetBoxCase{"OddLeftOfTheWorld", 1, 1, -70.5, 1, 0, -3, {-53, 40, 41, 80}}),
    [](const testing::TestParamInfo<TargetBoxCase>& info) { return info.param.Name; });

// Only the box of the index's own parity counts: targets sharing one path get different boxes.
TEST(TargetHitBox, UsesTheBoxOfItsParity) {
  GameState s;
  for (Target& t : s.Targets) {
    t.XScale = 1;
    t.YScale = 1;
    t.Angle = 100;
    t.Sine = 10;
  }
  // The boxes of the Even and Odd cases above, produced here from identical path values in every
  // target.
  const Box far{120, 40, 170, 70};
  const Box near{120, 50, 215, 90};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(TargetHitBox(s, i), i % 2 == 0 ? far : near) << i;
}

struct BonusBoxCase {
  std::string Name;
  double Angle;
  double Sine;
  int32_t ScrollX;
  bool Falling;
  Box Expected;
};

void PrintTo(const BonusBoxCase& c, std::ostream* os) { *os << c.Name; }

class BonusBox : public testing::TestWithParam<BonusBoxCase> {};

TEST_P(BonusBox, FollowsThePathWhetherFlyingOrFalling) {
  const BonusBoxCase& c = GetParam();
  GameState s;
  s.BonusAngle = c.Angle;
  s.BonusSine = c.Sine;
  s.ScrollX = c.ScrollX;
  s.BonusFalling = c.Falling;
  // The drop is non-zero only when falling, so the Falling case proves the box ignores it.
  s.BonusDrop = c.Falling ? 150 : 0;
  EXPECT_EQ(BonusHitBox(s), c.Expected);
}

// All four expected boxes are 144 wide and 55 tall; only their position moves with angle, sine and
// scroll.
INSTANTIATE_TEST_SUITE_P(
    Cases, BonusBox,
    testing::Values(BonusBoxCase{"Flying", 2.5, 0.5, 0, false, {200, 25, 344, 80}},
                    BonusBoxCase{"Falling", 2.5, 0.5, 0, true, {200, 25, 344, 80}},
                    BonusBoxCase{
                        "NegativeFractions", -0.50625, -0.55, -100, false, {-140, 35, 4, 90}},
                    BonusBoxCase{"SwingUp", 10, 1, -800, false, {0, 20, 144, 75}}),
    [](const testing::TestParamInfo<BonusBoxCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace cirrolux
