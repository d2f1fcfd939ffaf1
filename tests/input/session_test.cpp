#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/catalogue.h"
#include "platform/virtual_keys.h"
#include "tests/support/sim_window.h"

namespace cirrolux {
namespace {

using test::AllTimers;
using test::Close;
using test::HostCall;
using test::KeyAt;
using test::MoveAt;
using test::Pointer;
using test::PressAt;
using test::ReleaseAt;
using test::SimWindow;
using test::TimerSet;
using test::Wave;
using testing::ElementsAreArray;

constexpr GameTimer kRecoil = GameTimer::Timer1;

TConfig Settings(uint8_t gameTime, uint8_t recoilInterval = 40, uint8_t motionInterval = 40) {
  TConfig config = DefaultConfig();
  config.GameTime = gameTime;
  config.RecoilInterval = recoilInterval;
  config.MotionInterval = motionInterval;
  return config;
}

// Plays the events, stopping at each time in `stops` (after every tick and event due by then) to
// let the test look at the state.
void PlayWithStops(SimWindow& w, const std::vector<test::SimEvent>& events,
                   const std::vector<uint64_t>& stops, const std::function<void(size_t)>& look) {
  size_t next = 0;
  for (size_t i = 0; i < stops.size(); ++i) {
    for (; next < events.size() && events[next].at <= stops[i]; ++next) w.Play({events[next]});
    w.RunUntil(stops[i]);
    look(i);
  }
}

struct RecoilCase {
  std::string name;
  uint8_t interval;
  std::vector<uint64_t> shots;
  std::vector<uint64_t> stops;
  std::vector<bool> recoil;  // at each stop
};

void PrintTo(const RecoilCase& c, std::ostream* os) { *os << c.name; }

class RecoilTimer : public testing::TestWithParam<RecoilCase> {};

// The shake lasts from a shot to the recoil timer's next tick; a shot while the timer runs does not
// move that tick.
TEST_P(RecoilTimer, EndsAtTheFirstTickAfterTheShot) {
  const RecoilCase& c = GetParam();
  SimWindow w(Settings(180, c.interval));
  // Leave the title and aim at the grass, where nothing can be hit.
  std::vector<test::SimEvent> events = {PressAt(1, MouseButton::Left), MoveAt(2, 10, 599)};
  for (uint64_t at : c.shots) events.push_back(PressAt(at, MouseButton::Left));
  PlayWithStops(w, events, c.stops, [&](size_t i) {
    EXPECT_EQ(w.state().Recoil, c.recoil[i]) << "at " << c.stops[i];
  });
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecoilTimer,
    testing::Values(
        RecoilCase{"OneShot", 40, {100}, {99, 100, 139, 140}, {false, true, true, false}},
        RecoilCase{"SecondShotDoesNotLengthen", 40, {100, 130}, {130, 139, 140, 200},
                   {true, true, false, false}},
        RecoilCase{"ShotAfterTheEndStartsAnew", 40, {100, 141}, {140, 141, 180, 181},
                   {false, true, true, false}},
        RecoilCase{"IntervalZeroNeverEnds", 0, {100}, {100, 600000}, {true, true}}),
    [](const testing::TestParamInfo<RecoilCase>& info) { return info.param.name; });

// Leaving the title enables a clock that already runs: the first second of play ends when the
// clock's current period does. Closing an overlay starts the clock with a full period, so the
// part of a second before the pause is lost.
TEST(GameClock, KeepsItsPeriodIntoPlayAndRestartsAfterAnOverlay) {
  SimWindow w(Settings(180));
  const std::vector<uint64_t> stops = {699, 999, 1000, 2000, 5200, 6199, 6200};
  const std::vector<int> timeLeft = {180, 180, 179, 178, 178, 178, 177};
  PlayWithStops(w,
                {PressAt(700, MouseButton::Left), KeyAt(2500, vk::Pause), KeyAt(5200, vk::Pause)},
                stops, [&](size_t i) {
                  EXPECT_EQ(w.state().TimeLeft, timeLeft[i]) << "at " << stops[i];
                });
}

// With no motion interval the motion timer never ticks: nothing moves, on the title or in play,
// while the clock still counts.
TEST(MotionTimer, IntervalZeroFreezesTheScene) {
  SimWindow w(Settings(180, 40, 0));
  const GameState dealt = w.state();
  w.RunUntil(10000);
  EXPECT_EQ(w.state().TitleOffset, 0);
  EXPECT_EQ(w.state().Targets[0].Degrees, dealt.Targets[0].Degrees);
  w.MouseDown(MouseButton::Left);
  w.RunUntil(20000);
  EXPECT_EQ(w.state().Clouds[0].X, dealt.Clouds[0].X);
  EXPECT_EQ(w.state().BonusDegrees, dealt.BonusDegrees);
  EXPECT_EQ(w.state().Targets[5].Degrees, dealt.Targets[5].Degrees);
  EXPECT_EQ(w.state().TimeLeft, 170);
}

// The ambience waves are drawn at random; the timeline compares them as one kind.
std::vector<HostCall> WithAmbienceAsOne(std::vector<HostCall> calls) {
  for (HostCall& c : calls) {
    if (c.kind == HostCall::Kind::PlayWave && c.a >= wave::FirstAmbience &&
        c.a < wave::FirstAmbience + wave::AmbienceCount)
      c.a = wave::FirstAmbience;
  }
  return calls;
}

// A recorded session: the title left with a click, a miss, a short game to its end and the
// ambience rhythm carrying over into the next, a shot and a reload with a drag, the help opened
// and closed, the end of the second game and Esc. Every host call is compared with its time, and
// the state at the end with values worked out by hand.
TEST(Session, ARecordedSessionPlaysOutAsExpected) {
  SimWindow w(Settings(6));
  w.Play({PressAt(700, MouseButton::Left), MoveAt(800, 0, 599), PressAt(900, MouseButton::Left),
          KeyAt(7500, 0x41), PressAt(8200, MouseButton::Left), PressAt(8500, MouseButton::Right),
          MoveAt(8600, 700, 300), ReleaseAt(8700, true), ReleaseAt(8800), KeyAt(11500, vk::F1),
          PressAt(14000, MouseButton::Middle), KeyAt(17000, vk::Escape)});
  w.RunUntil(20000);

  const int amb = wave::FirstAmbience;
  std::vector<HostCall> expected = AllTimers(true, 700);
  const std::vector<HostCall> rest = {
      TimerSet(kRecoil, false, 740),
      Wave(wave::Shot, 900), TimerSet(kRecoil, true, 900), TimerSet(kRecoil, false, 940),
      Wave(wave::CountdownTick, 1000),  // 6 -> 5
      Wave(wave::CountdownTick, 2000),
      Wave(wave::CountdownTick, 3000), Wave(amb, 3000),
      Wave(wave::CountdownTick, 4000),
      Wave(wave::CountdownTick, 5000),  // 2 -> 1
      Wave(wave::TimeUp, 6000),
      Wave(amb, 7000),                  // the clock runs on at the end of the game
      Wave(wave::CountdownTick, 8000),  // the new game of 7500, 6 -> 5
      Wave(wave::Shot, 8200), TimerSet(kRecoil, true, 8200), TimerSet(kRecoil, false, 8240),
      Wave(wave::Reload, 8500),
      Pointer(0, 599, 8800),
      Wave(wave::CountdownTick, 9000),
      Wave(wave::CountdownTick, 10000),
      Wave(wave::CountdownTick, 11000), Wave(amb, 11000),  // 3 -> 2
      Wave(wave::Cue, 11500)};
  expected.insert(expected.end(), rest.begin(), rest.end());
  for (const HostCall& c : AllTimers(false, 11500)) expected.push_back(c);
  for (const HostCall& c : AllTimers(true, 14000)) expected.push_back(c);
  const std::vector<HostCall> end = {TimerSet(kRecoil, false, 14040),
                                     Wave(wave::CountdownTick, 15000),  // 2 -> 1
                                     Wave(wave::TimeUp, 16000), Close(17000)};
  expected.insert(expected.end(), end.begin(), end.end());
  EXPECT_THAT(WithAmbienceAsOne(w.calls), ElementsAreArray(expected));

  const GameState& s = w.state();
  EXPECT_TRUE(w.WindowClosed());
  EXPECT_FALSE(s.Intro || s.Paused || s.HelpShown || s.Dragging || s.Recoil || s.GameOver);
  EXPECT_EQ(s.TimeLeft, 6);  // Esc at the end of the game dealt a new one before closing
  EXPECT_EQ(s.Score, 0);
  EXPECT_EQ(s.Ammo, 6);
  EXPECT_EQ(s.MouseX, 0);  // the drag put the aim point back
  EXPECT_EQ(s.MouseY, 599);
  EXPECT_EQ(s.AmbientTick, 2);  // the silent tick at 17000 ran before the Esc
  // 362 motion ticks (none under the help): up to 466 in 233, a turn, then down by 2.
  EXPECT_EQ(s.TitleOffset, 210);
  EXPECT_TRUE(s.TitleBack);
  // 345 of them in play, 8 degrees each.
  EXPECT_EQ(s.BonusDegrees, 2760);
}

}  // namespace
}  // namespace cirrolux
