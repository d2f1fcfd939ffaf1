// Recorded input played into the real main loop on a virtual desktop: the timers, the frames and
// the rules together, checked against times and values worked out by hand. The window is shown at
// 2000 ms, when the splash ends; the countdown has ticked on the whole second since the start.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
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

using test::VirtualDesktop;
using namespace std::chrono_literals;
using std::chrono::milliseconds;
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
  milliseconds At;
  WindowEvent Event;
};

// Plays the input into a session and runs it until `end`, calling `look(i)` with the state as it
// is at each of the `stops`, after every event and tick due by then.
class Replay {
 public:
  explicit Replay(const Settings& settings) : rig_(settings) {}

  void Run(const std::vector<Input>& input, milliseconds end,
           const std::vector<milliseconds>& stops = {},
           const std::function<void(size_t)>& look = {}) {
    VirtualDesktop& desk = rig_.Desktop;
    for (const Input& i : input) desk.Window.At(i.At, i.Event);
    size_t next = 0;
    for (milliseconds stop : stops) desk.Window.WakeAt(stop + 1ns);
    desk.OnLook = [&] {
      for (; next < stops.size() && desk.Clock.Elapsed > stops[next]; ++next) look(next);
    };
    rig_.RunUntil(end);
    desk.OnLook = {};
    EXPECT_EQ(next, stops.size()) << "stops not reached";
  }

  const GameState& State() const { return rig_.State(); }
  VirtualDesktop& Desk() { return rig_.Desktop; }

 private:
  test::DesktopSession rig_;
};

Input Press(milliseconds at, MouseButton button) { return {at, MouseDown{button}}; }
Input Release(milliseconds at, bool rightHeld = false) { return {at, MouseUp{rightHeld}}; }
Input Move(milliseconds at, int32_t x, int32_t y) { return {at, MouseMove{x, y}}; }
Input Key(milliseconds at, uint16_t code) { return {at, KeyEvent{code}}; }

struct RecoilCase {
  std::string Name;
  uint8_t Interval;
  std::vector<milliseconds> Shots;
  std::vector<milliseconds> Stops;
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
  std::vector<Input> input = {Press(3001ms, MouseButton::Left), Move(3002ms, 10, 599)};
  for (milliseconds at : c.Shots) input.push_back(Press(at, MouseButton::Left));
  replay.Run(input, c.Stops.back() + 1ms, c.Stops, [&](size_t i) {
    EXPECT_EQ(replay.State().Recoil, c.Recoil[i]) << "at " << c.Stops[i].count() << " ms";
  });
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecoilTimer,
    testing::Values(
        RecoilCase{
            "OneShot", 40, {3100ms}, {3099ms, 3100ms, 3139ms, 3140ms}, {false, true, true, false}},
        RecoilCase{"SecondShotDoesNotLengthen",
                   40,
                   {3100ms, 3130ms},
                   {3130ms, 3139ms, 3140ms, 3200ms},
                   {true, true, false, false}},
        RecoilCase{"ShotAfterTheEndStartsAnew",
                   40,
                   {3100ms, 3141ms},
                   {3140ms, 3141ms, 3180ms, 3181ms},
                   {false, true, true, false}},
        RecoilCase{"IntervalZeroNeverEnds", 0, {3100ms}, {3100ms, 600000ms}, {true, true}}),
    [](const testing::TestParamInfo<RecoilCase>& info) { return info.param.Name; });

// Leaving the title enables a countdown that already runs: the first second of play ends when the
// countdown's current period does. Closing an overlay starts the countdown with a full period, so
// the part of a second before the pause is lost.
TEST(Countdown, KeepsItsPeriodIntoPlayAndRestartsAfterAnOverlay) {
  Replay replay(WithTimes(180));
  const std::vector<milliseconds> stops = {3699ms, 3999ms, 4000ms, 5000ms, 8200ms, 9199ms, 9200ms};
  const std::vector<int> timeLeft = {180, 180, 179, 178, 178, 178, 177};
  replay.Run({Press(3700ms, MouseButton::Left), Key(5500ms, vk::Pause), Key(8200ms, vk::Pause)},
             9300ms, stops, [&](size_t i) {
               EXPECT_EQ(replay.State().TimeLeft, timeLeft[i])
                   << "at " << stops[i].count() << " ms";
             });
}

// With no motion interval the motion timer stops ticking once the settings apply: nothing moves
// after that, on the title or in play, while the countdown still counts. During the splash the
// timer still had the window's own 40 ms.
TEST(MotionTimer, IntervalZeroFreezesTheScene) {
  Replay replay(WithTimes(180, 40, 0));
  GameState shown{};
  replay.Run({Press(12001ms, MouseButton::Left)}, 22001ms, {2000ms, 12000ms, 22000ms},
             [&](size_t i) {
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
std::vector<std::pair<milliseconds, int>> WithAmbienceAsOne(
    std::vector<std::pair<milliseconds, int>> waves) {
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
  replay.Run(
      {Press(3700ms, MouseButton::Left), Move(3800ms, 0, 599), Press(3900ms, MouseButton::Left),
       Key(10500ms, 0x41), Press(11200ms, MouseButton::Left), Press(11500ms, MouseButton::Right),
       Move(11600ms, 700, 300), Release(11700ms, true), Release(11800ms), Key(14500ms, vk::F1),
       Press(17000ms, MouseButton::Middle), Key(20100ms, vk::Escape)},
      30000ms);

  const int amb = wave::FirstAmbience;
  using W = std::pair<milliseconds, int>;
  EXPECT_THAT(
      WithAmbienceAsOne(replay.Desk().Sound.Waves),
      ElementsAreArray(std::vector<W>{
          {3900ms, wave::Shot},
          {4000ms, wave::CountdownTick},  // 6 -> 5
          {5000ms, wave::CountdownTick},
          {6000ms, wave::CountdownTick},
          {6000ms, amb},
          {7000ms, wave::CountdownTick},
          {8000ms, wave::CountdownTick},  // 2 -> 1
          {9000ms, wave::TimeUp},
          {10000ms, amb},                  // the countdown runs on at the end of the game
          {11000ms, wave::CountdownTick},  // the new game of 10500, 6 -> 5
          {11200ms, wave::Shot},
          {11500ms, wave::Reload},
          {12000ms, wave::CountdownTick},
          {13000ms, wave::CountdownTick},
          {14000ms, wave::CountdownTick},
          {14000ms, amb},  // 3 -> 2
          {14500ms, wave::Cue},
          {18000ms, wave::CountdownTick},  // the countdown's new period after the help, 2 -> 1
          {19000ms, wave::TimeUp}}));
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
