/*
 * Checks the countdown side of the game loop. StartTimers and EndRecoil are checked by the exact
 * host calls they make, and TickCountdown by the waves it plays and the state it leaves. Each
 * state test starts from a fully set state, predicts the whole result as a copy with a few fields
 * changed, and requires StateDifferences to find nothing else. The tables pin single ticks, whole
 * runs from a starting time, the ambience rhythm with its generator draws, and the title screen,
 * where ticking changes nothing.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/countdown.h"
#include "platform/catalogue.h"
#include "tests/support/busy_state.h"
#include "tests/support/recording_host.h"
#include "tests/support/state_diff.h"

namespace cirrolux {
namespace {

using test::AllTimers;
using test::HostCall;
using test::RecordingHost;
using test::StateDifferences;
using test::TimerSet;
using test::Wave;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

// Ambience waves form the half-open range from FirstAmbience up to, but not including,
// FirstAmbience + AmbienceCount.
bool IsAmbience(int w) {
  return w >= wave::FirstAmbience && w < wave::FirstAmbience + wave::AmbienceCount;
}

// Drops ambience waves and keeps the rest in order, so a run's countdown waves compare the same
// wherever the ambience counter falls.
std::vector<int> WithoutAmbience(const std::vector<int>& waves) {
  std::vector<int> out;
  for (int w : waves)
    if (!IsAmbience(w)) out.push_back(w);
  return out;
}

// Both values must produce exactly the calls AllTimers lists for them, in its order.
TEST(StartTimers, SwitchesTheThreeTimersInOrder) {
  for (bool value : {true, false}) {
    RecordingHost host;
    StartTimers(host, value);
    EXPECT_THAT(host.Calls, ElementsAreArray(AllTimers(value)));
  }
}

// Recoil ends false whether or not it was set, nothing else in the state moves, and the only host
// call switches the recoil timer off.
TEST(EndRecoil, EndsTheRecoilAndStops) {
  for (bool recoil : {true, false}) {
    GameState s = test::BusyState();
    s.Recoil = recoil;
    GameState expected = s;
    expected.Recoil = false;
    RecordingHost host;
    EndRecoil(s, host);
    EXPECT_THAT(StateDifferences(expected, s), IsEmpty());
    EXPECT_THAT(host.Calls, ElementsAre(TimerSet(GameTimer::Recoil, false)));
  }
}

struct CountdownCase {
  std::string Name;
  uint8_t TimeLeft;
  bool GameOver;
  std::vector<int> Waves;  // ambience aside
  uint8_t TimeLeftAfter;
  bool GameOverAfter;
};

void PrintTo(const CountdownCase& c, std::ostream* os) { *os << c.Name; }

class CountdownTick : public testing::TestWithParam<CountdownCase> {};

TEST_P(CountdownTick, CountsDown) {
  const CountdownCase& c = GetParam();
  Game game;
  game.State = test::BusyState();
  game.State.TimeLeft = c.TimeLeft;
  game.State.GameOver = c.GameOver;
  game.State.AmbientTick = 0;  // no ambience on this tick
  GameState expected = game.State;
  expected.TimeLeft = c.TimeLeftAfter;
  expected.GameOver = c.GameOverAfter;
  // Every case expects the counter to step from 0 to 1, the game-over case included.
  expected.AmbientTick = 1;
  RecordingHost host;
  TickCountdown(game, host);
  EXPECT_THAT(host.Waves(), ElementsAreArray(c.Waves));
  EXPECT_THAT(StateDifferences(expected, game.State), IsEmpty());
}

// Zero and one both end the game with TimeUp and leave zero, so zero never wraps below. Two to ten
// play the tick wave and count down, eleven and up count down silently, and once the game is over
// only the ambience counter moves.
INSTANTIATE_TEST_SUITE_P(
    Cases, CountdownTick,
    testing::Values(CountdownCase{"ZeroEndsAtOnce", 0, false, {wave::TimeUp}, 0, true},
                    CountdownCase{"OneEndsSilently", 1, false, {wave::TimeUp}, 0, true},
                    CountdownCase{"TwoTicks", 2, false, {wave::CountdownTick}, 1, false},
                    CountdownCase{"TenTicks", 10, false, {wave::CountdownTick}, 9, false},
                    CountdownCase{"ElevenIsSilent", 11, false, {}, 10, false},
                    CountdownCase{"FullByte", 255, false, {}, 254, false},
                    CountdownCase{"AfterTheEndOnlyAmbience", 0, true, {}, 0, true}),
    [](const testing::TestParamInfo<CountdownCase>& info) { return info.param.Name; });

struct GameLengthCase {
  uint8_t GameTime;
  std::vector<std::vector<int>> WavesPerTick;  // ambience aside
};

class GameLength : public testing::TestWithParam<GameLengthCase> {};

// Runs one tick per table entry from a plain game; after each tick, GameOver must be set exactly
// when TimeLeft is zero.
TEST_P(GameLength, TicksThroughTheLastSecondsThenEnds) {
  const GameLengthCase& c = GetParam();
  Game game;
  game.State.Intro = false;
  game.State.TimeLeft = c.GameTime;
  for (size_t tick = 0; tick < c.WavesPerTick.size(); ++tick) {
    RecordingHost host;
    TickCountdown(game, host);
    EXPECT_EQ(WithoutAmbience(host.Waves()), c.WavesPerTick[tick]) << "tick " << tick + 1;
    EXPECT_EQ(game.State.GameOver, game.State.TimeLeft == 0) << "tick " << tick + 1;
  }
}

const std::vector<int> kNone;
const std::vector<int> kTick = {wave::CountdownTick};
const std::vector<int> kEnd = {wave::TimeUp};

// From 11, the first tick counts silently to 10 and the next nine each play the tick wave down to
// 1. The eleventh plays TimeUp at 0, and the twelfth plays nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameLength,
    testing::Values(GameLengthCase{0, {kEnd, kNone, kNone}}, GameLengthCase{1, {kEnd, kNone}},
                    GameLengthCase{2, {kTick, kEnd, kNone}},
                    GameLengthCase{11,
                                   {kNone, kTick, kTick, kTick, kTick, kTick, kTick, kTick, kTick,
                                    kTick, kEnd, kNone}}));

// AmbientTick runs 1, 2, 3, 0, ...; each time it becomes 3 one of the five ambience waves 3..7
// plays, drawn from the game's generator: from seed 77 the cuckoo, then the woodpecker.
TEST(TickCountdown, PlaysAmbienceEveryFourthTick) {
  Game game;
  game.State.Intro = false;
  // 200 keeps the countdown above ten for all nine ticks, so only ambience waves can play.
  game.State.TimeLeft = 200;
  game.Rng.Seed(77);
  const std::vector<uint8_t> ticks = {1, 2, 3, 0, 1, 2, 3, 0, 1};
  const std::vector<std::vector<int>> waves = {{}, {}, {5}, {}, {}, {}, {7}, {}, {}};
  for (size_t i = 0; i < ticks.size(); ++i) {
    RecordingHost host;
    TickCountdown(game, host);
    EXPECT_EQ(game.State.AmbientTick, ticks[i]) << "tick " << i + 1;
    EXPECT_EQ(host.Waves(), waves[i]) << "tick " << i + 1;
  }
  // A pinned output: any draw beyond the two ambience picks would shift it.
  EXPECT_EQ(game.Rng.Next(), 0xFF391384u) << "two draws, no more";
}

// With Intro set, TickCountdown leaves state, host and generator untouched. This holds even at
// five seconds left, where a game in play would sound the tick wave.
TEST(TickCountdown, TitleStandsStill) {
  Game game;
  game.State = test::BusyState();
  game.State.Intro = true;
  game.State.AmbientTick = 2;
  game.State.TimeLeft = 5;
  const GameState expected = game.State;
  RecordingHost host;
  // From a counter of 2, eight ticks in play would pass it through 3 twice.
  for (int i = 0; i < 8; ++i) TickCountdown(game, host);
  EXPECT_THAT(StateDifferences(expected, game.State), IsEmpty());
  EXPECT_THAT(host.Calls, IsEmpty());
  EXPECT_EQ(game.Rng.Next(), 0xE823A24Eu) << "no draw";
}

}  // namespace
}  // namespace cirrolux
