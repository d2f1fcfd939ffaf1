#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "game/scene.h"
#include "tests/support/busy_state.h"
#include "tests/support/recording_host.h"
#include "tests/support/state_diff.h"

namespace cirrolux {
namespace {

using test::BusyState;
using test::RecordingHost;
using test::StateDifferences;
using testing::IsEmpty;

// The scene dealt at 10:00:00.000, pinned: it guards the order of the draws (per cloud speed,
// then position; per target speed, YScale, XScale, Degrees) against any change.
struct PinnedCloud {
  int32_t X;
  uint8_t Speed;
};
struct PinnedTarget {
  uint8_t Speed, YScale, XScale;
  int32_t Degrees;
};
constexpr uint32_t kTenOClock = 36000000;
constexpr PinnedCloud kTenOClockClouds[9] = {{439, 3}, {522, 1}, {1112, 2}, {17, 8}, {990, 3},
                                             {308, 4}, {830, 1}, {205, 7},  {185, 6}};
constexpr PinnedTarget kTenOClockTargets[6] = {{8, 26, 36, 1346}, {9, 32, 38, 465},
                                               {3, 21, 32, 380},  {9, 25, 34, 1197},
                                               {9, 25, 36, 527},  {18, 25, 33, 1534}};

void DealTenOClock(GameState& s) {
  s.ScrollX = 0;
  for (size_t i = 0; i < s.Clouds.size(); ++i) {
    s.Clouds[i].X = kTenOClockClouds[i].X;
    s.Clouds[i].Speed = kTenOClockClouds[i].Speed;
  }
  for (size_t i = 0; i < s.Targets.size(); ++i) {
    Target& t = s.Targets[i];
    t.Speed = kTenOClockTargets[i].Speed;
    t.YScale = kTenOClockTargets[i].YScale;
    t.XScale = kTenOClockTargets[i].XScale;
    t.Falling = false;
    t.Drop = 0;
    t.Degrees = kTenOClockTargets[i].Degrees;
  }
}

TEST(GenerateScene, DealsFromTheTimeOfDayAndLeavesTheRestAlone) {
  Game game;
  game.State = BusyState();
  game.Rng.Seed(999);  // whatever the generator held before, the time of day reseeds it
  RecordingHost host(kTenOClock);
  GameState expected = game.State;
  DealTenOClock(expected);

  GenerateScene(game, host);

  EXPECT_THAT(StateDifferences(expected, game.State), IsEmpty());
  EXPECT_THAT(host.Calls, IsEmpty());
}

TEST(GenerateScene, TheGeneratorGoesOnFromTheDealForTheRestOfTheGame) {
  Game game;
  RecordingHost host(5000);
  GenerateScene(game, host);
  Game again;
  again.Rng.Seed(12345);
  GenerateScene(again, host);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(game.Rng.Next(), again.Rng.Next());
}

TEST(GenerateScene, AnotherTimeOfDayDealsAnotherScene) {
  Game a;
  Game b;
  RecordingHost early(1000);
  RecordingHost late(1001);
  GenerateScene(a, early);
  GenerateScene(b, late);
  EXPECT_THAT(StateDifferences(a.State, b.State), testing::Not(IsEmpty()));
}

// Over many times of day every dealt value stays in its range, and the ranges are reached.
TEST(GenerateScene, DealsWithinTheRanges) {
  int lowEvenSpeed = 99;
  int highEvenSpeed = 0;
  int lowOddSpeed = 99;
  int highOddSpeed = 0;
  int lowDegrees = 9999;
  int highDegrees = -1;
  int lowCloud = 9999;
  int highCloud = -1;
  for (uint32_t ms = 0; ms < 86400000; ms += 86399) {
    Game game;
    RecordingHost host(ms);
    GenerateScene(game, host);
    for (const Cloud& c : game.State.Clouds) {
      ASSERT_GE(c.Speed, 1);
      ASSERT_LE(c.Speed, 8);
      ASSERT_GE(c.X, 0);
      ASSERT_LE(c.X, 1199);
      lowCloud = std::min(lowCloud, c.X);
      highCloud = std::max(highCloud, c.X);
    }
    for (size_t i = 0; i < 6; ++i) {
      const Target& t = game.State.Targets[i];
      ASSERT_GE(t.YScale, 20);
      ASSERT_LE(t.YScale, 34);
      ASSERT_GE(t.XScale, 30);
      ASSERT_LE(t.XScale, 44);
      ASSERT_GE(t.Degrees, 0);
      ASSERT_LE(t.Degrees, 1599);
      lowDegrees = std::min(lowDegrees, t.Degrees);
      highDegrees = std::max(highDegrees, t.Degrees);
      if (i % 2 == 0) {
        lowEvenSpeed = std::min<int>(lowEvenSpeed, t.Speed);
        highEvenSpeed = std::max<int>(highEvenSpeed, t.Speed);
      } else {
        lowOddSpeed = std::min<int>(lowOddSpeed, t.Speed);
        highOddSpeed = std::max<int>(highOddSpeed, t.Speed);
      }
    }
  }
  EXPECT_EQ(lowEvenSpeed, 3);
  EXPECT_EQ(highEvenSpeed, 9);
  EXPECT_EQ(lowOddSpeed, 5);
  EXPECT_EQ(highOddSpeed, 18);
  EXPECT_LT(lowDegrees, 20);
  EXPECT_GT(highDegrees, 1580);
  EXPECT_LT(lowCloud, 20);
  EXPECT_GT(highCloud, 1180);
}

class NewGameTime : public testing::TestWithParam<uint8_t> {};

// A new scene, the full time, no score, the view at the left end and a full magazine; the bonus
// craft, the smoke, the title scroller, the sky, the drag, the recoil, the shake, the ambience
// rhythm and every mode flag stay as they were.
TEST_P(NewGameTime, ResetsTheGameAndNothingElse) {
  Game game;
  game.Settings.GameTime = GetParam();
  game.State = BusyState();
  game.State.Paused = true;
  game.State.GameOver = true;
  game.State.HelpShown = true;
  RecordingHost host(kTenOClock);
  GameState expected = game.State;
  DealTenOClock(expected);
  expected.TimeLeft = GetParam();
  expected.Score = 0;
  expected.ScrollX = 0;
  expected.Ammo = 6;

  NewGame(game, host);

  EXPECT_THAT(StateDifferences(expected, game.State), IsEmpty());
  EXPECT_THAT(host.Calls, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(GameTimes, NewGameTime, testing::Values(0, 1, 180, 255));

}  // namespace
}  // namespace cirrolux
