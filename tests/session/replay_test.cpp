// Recorded input played into the real main loop on a virtual desktop: the timers, the frames and
// the rules together, checked against times and values worked out by hand. The window is shown at
// 2000 ms, when the splash ends; the clock has ticked on the whole second since the start.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/catalogue.h"
#include "platform/virtual_keys.h"
#include "session/session.h"
#include "tests/support/virtual_desktop.h"

namespace cirrolux {
namespace {

using test::kNsPerMs;
using test::VirtualDesktop;
using testing::ElementsAre;
using testing::ElementsAreArray;

Settings WithTimes(uint8_t gameTime, uint8_t recoilInterval = 40, uint8_t motionInterval = 40) {
  Settings settings = DefaultSettings();
  settings.GameTime = gameTime;
  settings.RecoilInterval = recoilInterval;
  settings.MotionInterval = motionInterval;
  return settings;
}

struct Input {
  uint64_t AtMs;
  WindowEvent Event;
};

// Plays the input into a session and runs it until `endMs`, calling `look(i)` with the state as
// it is at each of the `stopsMs`, after every event and tick due by then.
class Replay {
 public:
  explicit Replay(const Settings& settings) : rig_(settings) {}

  void Run(const std::vector<Input>& input, uint64_t endMs,
           const std::vector<uint64_t>& stopsMs = {},
           const std::function<void(size_t)>& look = {}) {
    VirtualDesktop& desk = rig_.Desktop;
    for (const Input& i : input) desk.Window.At(i.AtMs * kNsPerMs, i.Event);
    size_t next = 0;
    for (uint64_t stop : stopsMs) desk.Window.WakeAt(stop * kNsPerMs + 1);
    desk.OnLook = [&] {
      for (; next < stopsMs.size() && desk.Clock.Now > stopsMs[next] * kNsPerMs; ++next) look(next);
    };
    rig_.RunUntil(endMs * kNsPerMs);
    desk.OnLook = {};
    EXPECT_EQ(next, stopsMs.size()) << "stops not reached";
  }

  const GameState& State() const { return rig_.State(); }
  VirtualDesktop& Desk() { return rig_.Desktop; }

 private:
  test::DesktopSession rig_;
};

Input Press(uint64_t at, MouseButton button) { return {at, MouseDown{button}}; }
Input Release(uint64_t at, bool rightHeld = false) { return {at, MouseUp{rightHeld}}; }
Input Move(uint64_t at, int32_t x, int32_t y) { return {at, MouseMove{x, y}}; }
Input Key(uint64_t at, uint16_t code) { return {at, KeyEvent{code}}; }

struct RecoilCase {
  std::string Name;
  uint8_t Interval;
  std::vector<uint64_t> Shots;
  std::vector<uint64_t> Stops;
  std::vector<bool> Recoil;  // at each stop
};

void PrintTo(const RecoilCase& c, std::ostream* os) { *os << c.Name; }

class RecoilTimer : public testing::TestWithParam<RecoilCase> {};

// The shake lasts from a shot to the recoil timer's next tick; a shot while the timer runs does not
// move that tick.
TEST_P(RecoilTimer, EndsAtTheFirstTickAfterTheShot) {
  const RecoilCase& c = GetParam();
  Replay replay(WithTimes(180, c.Interval));
  // Leave the title and aim at the grass, where nothing can be hit.
  std::vector<Input> input = {Press(3001, MouseButton::Left), Move(3002, 10, 599)};
  for (uint64_t at : c.Shots) input.push_back(Press(at, MouseButton::Left));
  replay.Run(input, c.Stops.back() + 1, c.Stops, [&](size_t i) {
    EXPECT_EQ(replay.State().Recoil, c.Recoil[i]) << "at " << c.Stops[i];
  });
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecoilTimer,
    testing::Values(
        RecoilCase{"OneShot", 40, {3100}, {3099, 3100, 3139, 3140}, {false, true, true, false}},
        RecoilCase{"SecondShotDoesNotLengthen",
                   40,
                   {3100, 3130},
                   {3130, 3139, 3140, 3200},
                   {true, true, false, false}},
        RecoilCase{"ShotAfterTheEndStartsAnew",
                   40,
                   {3100, 3141},
                   {3140, 3141, 3180, 3181},
                   {false, true, true, false}},
        RecoilCase{"IntervalZeroNeverEnds", 0, {3100}, {3100, 600000}, {true, true}}),
    [](const testing::TestParamInfo<RecoilCase>& info) { return info.param.Name; });

// Leaving the title enables a clock that already runs: the first second of play ends when the
// clock's current period does. Closing an overlay starts the clock with a full period, so the
// part of a second before the pause is lost.
TEST(GameClock, KeepsItsPeriodIntoPlayAndRestartsAfterAnOverlay) {
  Replay replay(WithTimes(180));
  const std::vector<uint64_t> stops = {3699, 3999, 4000, 5000, 8200, 9199, 9200};
  const std::vector<int> timeLeft = {180, 180, 179, 178, 178, 178, 177};
  replay.Run(
      {Press(3700, MouseButton::Left), Key(5500, vk::Pause), Key(8200, vk::Pause)}, 9300, stops,
      [&](size_t i) { EXPECT_EQ(replay.State().TimeLeft, timeLeft[i]) << "at " << stops[i]; });
}

// With no motion interval the motion timer stops ticking once the settings apply: nothing moves
// after that, on the title or in play, while the clock still counts. During the splash the timer
// still had the window's own 40 ms.
TEST(MotionTimer, IntervalZeroFreezesTheScene) {
  Replay replay(WithTimes(180, 40, 0));
  GameState shown{};
  replay.Run({Press(12001, MouseButton::Left)}, 22001, {2000, 12000, 22000}, [&](size_t i) {
    const GameState& s = replay.State();
    if (i == 0) {
      shown = s;
      EXPECT_EQ(s.TitleOffset, 100);  // 50 ticks in the splash
      return;
    }
    EXPECT_EQ(s.TitleOffset, 100);
    EXPECT_EQ(s.Targets[0].Degrees, shown.Targets[0].Degrees);
    EXPECT_EQ(s.Targets[5].Degrees, shown.Targets[5].Degrees);
    EXPECT_EQ(s.Clouds[0].X, shown.Clouds[0].X);
    EXPECT_EQ(s.BonusDegrees, shown.BonusDegrees);
    EXPECT_EQ(s.TimeLeft, i == 1 ? 180 : 170);
  });
}

// The ambience waves are drawn at random; the timeline compares them as one kind.
std::vector<std::pair<uint64_t, int>> WithAmbienceAsOne(
    std::vector<std::pair<uint64_t, int>> waves) {
  for (auto& [at, index] : waves) {
    if (index >= wave::FirstAmbience && index < wave::FirstAmbience + wave::AmbienceCount) {
      index = wave::FirstAmbience;
    }
  }
  return waves;
}

// A recorded game: the title left with a click, a miss, a short game to its end and the ambience
// rhythm carrying over into the next, a shot and a reload with a drag, the help opened and closed,
// the end of the second game and Esc. Every wave is compared with its time, and the state at the
// end with values worked out by hand.
TEST(Replay, ARecordedGamePlaysOutAsExpected) {
  Replay replay(WithTimes(6));
  replay.Run({Press(3700, MouseButton::Left), Move(3800, 0, 599), Press(3900, MouseButton::Left),
              Key(10500, 0x41), Press(11200, MouseButton::Left), Press(11500, MouseButton::Right),
              Move(11600, 700, 300), Release(11700, true), Release(11800), Key(14500, vk::F1),
              Press(17000, MouseButton::Middle), Key(20100, vk::Escape)},
             30000);

  const int amb = wave::FirstAmbience;
  using W = std::pair<uint64_t, int>;
  EXPECT_THAT(WithAmbienceAsOne(replay.Desk().Sound.Waves),
              ElementsAreArray(std::vector<W>{
                  {3900, wave::Shot},
                  {4000, wave::CountdownTick},  // 6 -> 5
                  {5000, wave::CountdownTick},
                  {6000, wave::CountdownTick},
                  {6000, amb},
                  {7000, wave::CountdownTick},
                  {8000, wave::CountdownTick},  // 2 -> 1
                  {9000, wave::TimeUp},
                  {10000, amb},                  // the clock runs on at the end of the game
                  {11000, wave::CountdownTick},  // the new game of 10500, 6 -> 5
                  {11200, wave::Shot},
                  {11500, wave::Reload},
                  {12000, wave::CountdownTick},
                  {13000, wave::CountdownTick},
                  {14000, wave::CountdownTick},
                  {14000, amb},  // 3 -> 2
                  {14500, wave::Cue},
                  {18000, wave::CountdownTick},  // the clock's new period after the help, 2 -> 1
                  {19000, wave::TimeUp}}));
  EXPECT_THAT(replay.Desk().Display.Warps, ElementsAre(std::make_pair(0, 599)));
  EXPECT_THAT(replay.Desk().Entries("StopModule"), ElementsAre("StopModule"));
  EXPECT_EQ(replay.Desk().Journal.back(), "20100 UnloadModule");

  const GameState& s = replay.State();
  EXPECT_FALSE(s.Intro || s.Paused || s.HelpShown || s.Dragging || s.Recoil || s.GameOver);
  EXPECT_EQ(s.TimeLeft, 6);  // Esc at the end of the game dealt a new one before closing
  EXPECT_EQ(s.Score, 0);
  EXPECT_EQ(s.Ammo, 6);
  EXPECT_EQ(s.MouseX, 0);  // the drag put the aim point back
  EXPECT_EQ(s.MouseY, 599);
  EXPECT_EQ(s.AmbientTick, 2);  // the silent tick at 20000 ran before the Esc
  // 439 motion ticks (none under the help): up to 466 in 233, a turn, then down by 2.
  EXPECT_EQ(s.TitleOffset, 56);
  EXPECT_TRUE(s.TitleBack);
  // 347 of them in play, 8 degrees each.
  EXPECT_EQ(s.BonusDegrees, 2776);
}

}  // namespace
}  // namespace cirrolux
