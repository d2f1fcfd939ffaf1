#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "game/motion.h"
#include "tests/support/busy_state.h"
#include "tests/support/state_diff.h"

namespace cirrolux {
namespace {

using test::StateDifferences;
using testing::IsEmpty;

double Radians(int32_t degrees) { return static_cast<double>(degrees) * kRadiansPerDegree; }

// The generator's next output after the draws a tick made from MakeGame's seed: none, one or two.
constexpr uint32_t kNoDraw = 0x8ACB2024;
constexpr uint32_t kAfterOneDraw = 0x8C168985;
constexpr uint32_t kAfterTwoDraws = 0xE8C94AC2;

// A game in play (or on the title), the generator at a known place.
Game MakeGame(bool intro) {
  Game game;
  game.State = test::BusyState();
  game.State.Intro = intro;
  game.Rng.Seed(4242);
  return game;
}

struct ScrollerPoint {
  int Tick;
  int32_t Offset;
  bool Back;
};

class TitleScroller : public testing::TestWithParam<bool> {};

// The scroller climbs in steps of 2 to 466, rests there for the turn, falls to 2, rests, climbs.
TEST_P(TitleScroller, BouncesBetweenItsEnds) {
  const std::vector<ScrollerPoint> points = {
      {0, 0, false},    {1, 2, false},     {2, 4, false},     {232, 464, false}, {233, 466, false},
      {234, 466, true}, {235, 464, true},  {465, 4, true},    {466, 2, true},    {467, 2, false},
      {468, 4, false},  {698, 464, false}, {699, 466, false}, {700, 466, true},  {701, 464, true}};
  Game game;
  game.State.Intro = GetParam();
  int tick = 0;
  for (const ScrollerPoint& p : points) {
    for (; tick < p.Tick; ++tick) StepMotion(game);
    EXPECT_EQ(game.State.TitleOffset, p.Offset) << "tick " << p.Tick;
    EXPECT_EQ(game.State.TitleBack, p.Back) << "tick " << p.Tick;
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, TitleScroller, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "Title" : "Play";
                         });

// Angle and sine come from the path parameter as it stood before the tick's advance.
TEST(MotionStep, AnglesLagThePathByOneTick) {
  for (bool intro : {true, false}) {
    Game game = MakeGame(intro);
    game.State.BonusFalling = false;
    Target& t = game.State.Targets[3];
    t.Degrees = 100;
    t.Speed = 7;
    game.State.BonusDegrees = 40;
    StepMotion(game);
    EXPECT_EQ(t.Angle, Radians(100));
    EXPECT_EQ(t.Sine, std::sin(Radians(100)));
    EXPECT_EQ(t.Degrees, 107);
    StepMotion(game);
    EXPECT_EQ(t.Angle, Radians(107));
    EXPECT_EQ(t.Degrees, 114);
    if (!intro) {
      EXPECT_EQ(game.State.BonusAngle, Radians(48));
      EXPECT_EQ(game.State.BonusSine, std::sin(Radians(48)));
      EXPECT_EQ(game.State.BonusDegrees, 56);
    }
  }
}

struct TargetCase {
  std::string Name;
  bool Intro;
  size_t Index;
  int32_t Degrees;
  uint8_t Speed;
  int32_t ScrollX;
  int32_t ExpectedDegrees;
  uint8_t ExpectedSpeed;
  uint32_t NextDraw;  // the generator's next output: which draws the tick made
};

void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.Name; }

class TargetPath : public testing::TestWithParam<TargetCase> {};

// Bounds are tested before the advance; a respawn draws a new speed for the target's class, then
// (with the view away from the left end) a new position at -300..299. Fall, frame and scales stay.
TEST_P(TargetPath, AdvancesOrComesBack) {
  const TargetCase& c = GetParam();
  Game game = MakeGame(c.Intro);
  game.State.BonusFalling = false;  // no smoke draws before the respawn
  game.State.ScrollX = c.ScrollX;
  for (Target& t : game.State.Targets) t.Degrees = 500;
  Target& t = game.State.Targets[c.Index];
  t.Degrees = c.Degrees;
  t.Speed = c.Speed;
  const Target before = t;

  StepMotion(game);

  EXPECT_EQ(t.Degrees, c.ExpectedDegrees);
  EXPECT_EQ(t.Speed, c.ExpectedSpeed);
  EXPECT_EQ(t.Angle, Radians(c.Degrees));
  EXPECT_EQ(t.Falling, before.Falling);
  EXPECT_EQ(t.XScale, before.XScale);
  EXPECT_EQ(t.YScale, before.YScale);
  EXPECT_EQ(game.Rng.Next(), c.NextDraw) << "the draws must be exactly these";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TargetPath,
    testing::Values(
        TargetCase{"PlayAdvances", false, 0, 100, 9, 0, 109, 9, kNoDraw},
        TargetCase{"PlayFromTheLeft", false, 5, -300, 5, -800, -295, 5, kNoDraw},
        TargetCase{"PlayOvershootsBySpeedLessOne", false, 1, 3099, 18, 0, 3117, 18, kNoDraw},
        TargetCase{"PlayBoundOfEvenTarget", false, 4, 3099, 9, -400, 3108, 9, kNoDraw},
        // A near target's new speed is 5 + a draw of 0..13, a far one's 3 + a draw of 0..6.
        TargetCase{"PlayRespawnsAtTheRightEndSeenFromTheLeft", false, 1, 3100, 18, 0, 1550, 12,
                   kAfterOneDraw},
        TargetCase{"PlayRespawnsAtScrollMinus99", false, 2, 3117, 9, -99, 1550, 6, kAfterOneDraw},
        TargetCase{"PlayRespawnsFromTheLeftAtScrollMinus100", false, 3, 3100, 5, -100, 28, 12,
                   kAfterTwoDraws},
        TargetCase{"PlayRespawnsFromTheLeftAtScrollMinus800", false, 0, 3108, 3, -800, 28, 6,
                   kAfterTwoDraws},
        TargetCase{"TitleAdvances", true, 2, 1299, 9, -800, 1308, 9, kNoDraw},
        TargetCase{"TitleLoopsKeepingItsSpeed", true, 3, 1300, 18, -800, -300, 18, kNoDraw},
        TargetCase{"TitleLoopsAFreshDeal", true, 4, 1599, 3, 0, -300, 3, kNoDraw}),
    [](const testing::TestParamInfo<TargetCase>& info) { return info.param.Name; });

// The smoke draws first, five puffs of an offset each; then the respawns in target order, each its
// speed before its position.
TEST(MotionStep, RespawnDrawsFollowSmokeAndTargetOrder) {
  Game game = MakeGame(false);
  GameState& s = game.State;
  s.BonusFalling = true;
  s.ScrollX = -100;
  for (Target& t : s.Targets) t.Degrees = 0;
  s.Targets[1].Degrees = 3100;
  s.Targets[4].Degrees = 3105;

  StepMotion(game);

  const std::vector<std::pair<int, int>> puffs = {{27, 5}, {45, 2}, {23, 4}, {11, 2}, {8, 5}};
  for (size_t k = 0; k < 5; ++k) {
    EXPECT_EQ(s.Puffs[k].DX, puffs[k].first) << k;
    EXPECT_EQ(s.Puffs[k].DY, puffs[k].second) << k;
  }
  EXPECT_EQ(s.Targets[1].Speed, 10);
  EXPECT_EQ(s.Targets[1].Degrees, -64);
  EXPECT_EQ(s.Targets[4].Speed, 8);
  EXPECT_EQ(s.Targets[4].Degrees, 4);
  EXPECT_EQ(game.Rng.Next(), 0xB4B5D98Du);
}

struct BonusCase {
  int32_t Degrees;
  int32_t Expected;
};

class BonusPath : public testing::TestWithParam<BonusCase> {};

TEST_P(BonusPath, AdvancesByEightAndWrapsFrom3100) {
  Game game = MakeGame(false);
  game.State.BonusDegrees = GetParam().Degrees;
  StepMotion(game);
  EXPECT_EQ(game.State.BonusDegrees, GetParam().Expected);
  EXPECT_EQ(game.State.BonusAngle, Radians(GetParam().Degrees));
}

// -300 + 8k meets 3100 exactly; 0 + 8k passes it to 3104; so does -3800 + 8k after a fall.
INSTANTIATE_TEST_SUITE_P(Cases, BonusPath,
                         testing::Values(BonusCase{-3800, -3792}, BonusCase{-300, -292},
                                         BonusCase{3092, 3100}, BonusCase{3096, 3104},
                                         BonusCase{3100, -300}, BonusCase{3104, -300}));

TEST(MotionStep, ABonusSweepFromMinus300TakesItsTicks) {
  Game game = MakeGame(false);
  game.State.BonusDegrees = -300;
  int ticks = 0;
  do {
    StepMotion(game);
    ++ticks;
    ASSERT_LE(game.State.BonusDegrees, 3100);
  } while (game.State.BonusDegrees != -300);
  EXPECT_EQ(ticks, 426);
}

struct CloudCase {
  bool Intro;
  int32_t X;
  uint8_t Speed;
  int32_t Expected;
};

class CloudDrift : public testing::TestWithParam<CloudCase> {};

TEST_P(CloudDrift, MovesOnlyInPlayAndWrapsFrom1600) {
  const CloudCase& c = GetParam();
  Game game = MakeGame(c.Intro);
  game.State.Clouds[6] = {c.X, c.Speed};
  StepMotion(game);
  EXPECT_EQ(game.State.Clouds[6].X, c.Expected);
  EXPECT_EQ(game.State.Clouds[6].Speed, c.Speed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CloudDrift,
    testing::Values(CloudCase{false, -200, 1, -199}, CloudCase{false, 1599, 8, 1607},
                    CloudCase{false, 1600, 8, -200}, CloudCase{false, 1607, 3, -200},
                    CloudCase{true, 1599, 8, 1599}, CloudCase{true, 1600, 8, 1600}));

struct FallCase {
  std::string Name;
  bool Intro;
  bool Falling;
  int32_t Drop;
  bool BonusFalling;
  uint8_t BonusDrop;
  int32_t ExpectedEvenDrop;  // target 2
  int32_t ExpectedOddDrop;   // target 3
  uint8_t ExpectedBonusDrop;
};

void PrintTo(const FallCase& c, std::ostream* os) { *os << c.Name; }

class Falls : public testing::TestWithParam<FallCase> {};

TEST_P(Falls, DropByTheirSpeeds) {
  const FallCase& c = GetParam();
  Game game = MakeGame(c.Intro);
  for (Target& t : game.State.Targets) {
    t.Falling = c.Falling;
    t.Drop = c.Drop;
  }
  game.State.BonusFalling = c.BonusFalling;
  game.State.BonusDrop = c.BonusDrop;
  StepMotion(game);
  EXPECT_EQ(game.State.Targets[2].Drop, c.ExpectedEvenDrop);
  EXPECT_EQ(game.State.Targets[3].Drop, c.ExpectedOddDrop);
  EXPECT_EQ(game.State.BonusDrop, c.ExpectedBonusDrop);
  EXPECT_EQ(game.State.Targets[2].Falling, c.Falling);
  EXPECT_EQ(game.State.BonusFalling, c.BonusFalling);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Falls,
    testing::Values(FallCase{"Falling", false, true, 0, true, 0, 12, 22, 5},
                    FallCase{"FallingFurther", false, true, 390, true, 200, 402, 412, 205},
                    FallCase{"BonusDropWraps", false, true, 0, true, 254, 12, 22, 3},
                    FallCase{"Flying", false, false, 0, false, 0, 0, 0, 0},
                    FallCase{"TitleHoldsFalls", true, true, 100, true, 100, 100, 100, 100}),
    [](const testing::TestParamInfo<FallCase>& info) { return info.param.Name; });

TEST(MotionStep, FramesCountZeroToSevenInEveryMode) {
  for (bool intro : {true, false}) {
    Game game = MakeGame(intro);
    const std::vector<uint8_t> from = {0, 1, 6, 7, 7, 3};
    const std::vector<uint8_t> to = {1, 2, 7, 0, 0, 4};
    for (size_t i = 0; i < 6; ++i) game.State.Targets[i].Frame = from[i];
    StepMotion(game);
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(game.State.Targets[i].Frame, to[i]) << i;
  }
}

// On the title only the scroller and the targets move: a tick there changes exactly these fields,
// and draws nothing from the generator.
TEST(MotionStep, TitleMovesOnlyScrollerAndTargets) {
  Game game = MakeGame(true);
  game.State.TitleBack = false;
  game.State.TitleOffset = 10;
  GameState expected = game.State;
  expected.TitleOffset = 12;
  for (Target& t : expected.Targets) {
    t.Frame = 6;
    t.Angle = Radians(t.Degrees);
    t.Sine = std::sin(t.Angle);
    t.Degrees = -300;  // every one was at 2000 and more
  }
  StepMotion(game);
  EXPECT_THAT(StateDifferences(expected, game.State), IsEmpty());
  EXPECT_EQ(game.Rng.Next(), kNoDraw);
}

// The smoke moves only while the bonus craft falls.
TEST(MotionStep, SmokeStandsWhileTheCraftFlies) {
  Game game = MakeGame(false);
  game.State.BonusFalling = false;
  const auto puffs = game.State.Puffs;
  StepMotion(game);
  for (size_t k = 0; k < 5; ++k) {
    EXPECT_EQ(game.State.Puffs[k].DX, puffs[k].DX);
    EXPECT_EQ(game.State.Puffs[k].DY, puffs[k].DY);
  }
}

}  // namespace
}  // namespace cirrolux
