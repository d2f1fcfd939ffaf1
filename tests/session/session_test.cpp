// The real main loop on a virtual desktop: its start-up, its pace on screens of every kind, its
// focus, and what it does with errors.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/catalogue.h"
#include "platform/virtual_keys.h"
#include "session/session.h"
#include "tests/support/virtual_desktop.h"

namespace cirrolux {
namespace {

using test::VirtualDesktop;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

using namespace std::chrono_literals;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;

// The period of a screen of that rate, to the nearest nanosecond.
nanoseconds PeriodOf(double hz) { return nanoseconds(std::llround(1e9 / hz)); }

Settings WindowedSettings() {
  Settings settings = DefaultSettings();
  settings.FullScreen = 0;
  return settings;
}

using Rig = test::DesktopSession;

// The journal's entries ("<ms> <Call>(...)") of the given calls only, in their order: what a
// player can see or hear, without the bookkeeping calls around them.
std::vector<std::string> OnlyCalls(const std::vector<std::string>& journal,
                                   const std::vector<std::string>& calls) {
  std::vector<std::string> kept;
  for (const std::string& entry : journal) {
    const size_t start = entry.find(' ') + 1;
    const std::string call = entry.substr(start, entry.find('(', start) - start);
    if (std::find(calls.begin(), calls.end(), call) != calls.end()) kept.push_back(entry);
  }
  return kept;
}

// The start, as the player meets it: the sound and the music, then the splash with the lists,
// then the window in the mode of the settings, the title already moving.
TEST(SessionStart, OpensTheSoundThenTheSplashThenTheWindow) {
  Rig rig(WindowedSettings());
  rig.RunUntil(2500ms);
  EXPECT_THAT(
      OnlyCalls(rig.Desktop.Journal, {"OpenSound", "PlayModule", "ShowSplash", "LoadImageList",
                                      "LoadWaveList", "CloseSplash", "OpenDisplay", "StopModule"}),
      ElementsAre("0 OpenSound", "0 PlayModule(looping)", "0 ShowSplash",
                  "0 LoadImageList(/game/data.dxg)", "0 LoadWaveList(/game/data.dxw)",
                  "2000 CloseSplash", "2000 OpenDisplay(window)", "2500 StopModule"));
  // The system pointer is gone before the window shows.
  const std::vector<std::string> pointerAndWindow =
      OnlyCalls(rig.Desktop.Journal, {"HidePointer", "OpenDisplay"});
  ASSERT_FALSE(pointerAndWindow.empty());
  EXPECT_EQ(pointerAndWindow.front(), "2000 HidePointer");
  // The motion timer ran through the splash: 50 ticks by then, 62 by the end.
  EXPECT_EQ(rig.State().TitleOffset, 124);
  EXPECT_TRUE(rig.State().Intro);
  EXPECT_EQ(rig.Loop.ExitCode(), 0);
}

TEST(SessionStart, InputDuringTheSplashIsNotForTheHiddenWindow) {
  Rig rig;
  rig.Desktop.Window.At(300ms, KeyEvent{vk::Space});
  rig.Desktop.Window.At(400ms, MouseDown{MouseButton::Left});
  rig.RunUntil(3000ms);
  EXPECT_TRUE(rig.State().Intro);
  EXPECT_THAT(rig.Desktop.Sound.Waves, IsEmpty());
}

// A request to close during the splash (the session ending, a signal) ends the game at once: the
// main window is never shown and no full screen is made. Nothing of the window's set-up runs
// either: the pointer is not hidden and the display keeps the mode it was made with, whichever
// mode the settings ask for.
TEST(SessionStart, ACloseRequestDuringTheSplashEndsTheGameWithoutTheWindow) {
  for (const uint8_t fullScreen : {1, 0}) {
    SCOPED_TRACE(fullScreen ? "full screen" : "windowed");
    Settings settings = DefaultSettings();
    settings.FullScreen = fullScreen;
    Rig rig(settings);
    rig.RunUntil(500ms);
    EXPECT_TRUE(rig.Loop.Closed());
    EXPECT_EQ(rig.Loop.ExitCode(), 0);
    EXPECT_THAT(rig.Desktop.Entries("OpenDisplay"), IsEmpty());
    EXPECT_THAT(rig.Desktop.Entries("Splash"), ElementsAre("ShowSplash", "CloseSplash"));
    EXPECT_THAT(rig.Desktop.Journal, testing::IsSupersetOf({"500 StopModule", "500 UnloadModule"}));
    EXPECT_FALSE(rig.Desktop.Music.Playing);
    EXPECT_THAT(rig.Desktop.Entries("HidePointer"), IsEmpty());
    EXPECT_TRUE(rig.Desktop.Display.FullScreenOption());
  }
}

TEST(SessionStart, AListThatCannotBeLoadedIsReportedAndEndsTheGame) {
  Rig rig;
  rig.Desktop.Sound.ListError = "/game/data.dxw: truncated item 2";
  rig.RunUntil(10s);
  EXPECT_EQ(rig.Loop.ExitCode(), 1);
  EXPECT_THAT(rig.Desktop.Window.Errors, ElementsAre("/game/data.dxw: truncated item 2"));
  EXPECT_THAT(rig.Desktop.Entries("Splash"), ElementsAre("ShowSplash", "CloseSplash"));
  EXPECT_THAT(rig.Desktop.Entries("OpenDisplay"), IsEmpty());
  EXPECT_EQ(rig.Desktop.Display.Frames, 0u);
}

// In each pass the window's events are handled before the timers due at that moment, as a window
// handles the messages waiting for it before its timers: a key or a click at the very instant of
// a countdown tick acts first, and the tick meets the game as the input left it. The countdown
// ticks on the whole seconds from the start.
TEST(SessionPass, InputAtTheInstantOfACountdownTickComesBeforeTheTick) {
  Settings twoSeconds = DefaultSettings();
  twoSeconds.GameTime = 2;
  const struct {
    const char* What;
    Settings Config;
    std::vector<std::pair<nanoseconds, WindowEvent>> Input;
    int TimeLeft;  // at 6.5 s
  } cases[] = {
      // The tick at 3 s is already one of play: four ticks by 6.5 s.
      {"leaving the title", DefaultSettings(), {{3000ms, KeyEvent{vk::Space}}}, 176},
      // Ticks at 3 and 4 s; the pause stops the countdown before its tick at 5 s.
      {"pausing",
       DefaultSettings(),
       {{2500ms, MouseDown{MouseButton::Left}}, {5000ms, KeyEvent{vk::Pause}}},
       178},
      // The game ends at 4 s; the key at 6 s deals a new one, which that tick counts down.
      {"a new game after the end",
       twoSeconds,
       {{2500ms, MouseDown{MouseButton::Left}}, {6000ms, KeyEvent{vk::Space}}},
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    Rig rig(c.Config);
    for (const auto& [at, event] : c.Input) rig.Desktop.Window.At(at, event);
    rig.RunUntil(6500ms);
    EXPECT_EQ(int{rig.State().TimeLeft}, c.TimeLeft);
    EXPECT_FALSE(rig.State().Intro);
  }
}

// Frames are drawn only while the window has the focus: read from the window when it is shown,
// then from the focus events. The timers run on regardless.
TEST(SessionFocus, FramesOnlyWhileTheWindowHasTheFocus) {
  Rig rig;
  rig.Desktop.Window.Focused = false;
  std::vector<milliseconds> presents;
  rig.Desktop.Display.OnPresent = [&] { presents.push_back(rig.Desktop.ElapsedMs()); };
  rig.Desktop.Window.At(5000ms, FocusChange{true});
  rig.Desktop.Window.At(8000ms, FocusChange{false});
  rig.RunUntil(12500ms);
  ASSERT_FALSE(presents.empty());
  EXPECT_GE(presents.front(), 5000ms);
  EXPECT_LT(presents.back(), 8000ms);
  EXPECT_NEAR(static_cast<double>(presents.size()), 3000.0 / (1000.0 / 60), 1.0);
  EXPECT_EQ(rig.Loop.TimerOf(GameTimer::Countdown).Ticks(), 12u);
}

TEST(SessionFocus, AWindowThatNeverGetsTheFocusDrawsNothing) {
  Rig rig;
  rig.Desktop.Window.Focused = false;
  rig.RunUntil(10s);
  EXPECT_EQ(rig.Desktop.Display.Frames, 0u);
  EXPECT_EQ(rig.Desktop.Display.Draws, 0u);
  EXPECT_TRUE(rig.State().TitleBack);  // the title scroller went up and turned all the same
}

// How the screen presents: waiting for the refresh of a screen of that rate, or at once.
struct Screen {
  std::string Name;
  double Hz;
  bool PresentWaits;
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.Name; }

class SessionPace : public testing::TestWithParam<Screen> {};

// Three minutes of play with a shot every 1.37 s: the motion timer keeps its 40 ms, the countdown
// its second and the recoil its 40 ms, whatever the screen; and a frame is drawn for each refresh.
TEST_P(SessionPace, TheTimersKeepTheirScheduleOnAnyScreen) {
  const Screen& screen = GetParam();
  const nanoseconds period = PeriodOf(screen.Hz);
  Rig rig;
  rig.Desktop.Display.WaitsForRefresh = screen.PresentWaits;
  rig.Desktop.Display.Refresh = period;
  rig.Desktop.Display.FrameCost = 100us;  // a tenth of a millisecond to compose

  // Leave the title, aim at the grass, and shoot and reload on an uneven rhythm.
  VirtualDesktop& desk = rig.Desktop;
  desk.Window.At(2100ms, MouseDown{MouseButton::Left});
  desk.Window.At(2200ms, MouseMove{10, 599});
  for (nanoseconds at = 2500ms; at < 180s; at += 1370ms) {
    desk.Window.At(at, MouseDown{MouseButton::Left});
    desk.Window.At(at + 301ms, MouseDown{MouseButton::Right});
    desk.Window.At(at + 302ms, MouseUp{false});
  }

  uint64_t motionTicksBy180s = 0;
  bool recoil = false;
  std::vector<nanoseconds> recoilEnds;
  desk.OnLook = [&] {
    if (desk.Clock.Elapsed <= 180s) {
      motionTicksBy180s = rig.Loop.TimerOf(GameTimer::Motion).Ticks();
    }
    if (recoil && !rig.State().Recoil) recoilEnds.push_back(desk.Clock.Elapsed);
    recoil = rig.State().Recoil;
  };
  rig.RunUntil(180s + 500ms);

  EXPECT_NEAR(static_cast<double>(motionTicksBy180s), 4500.0, 4500 * 0.002);
  EXPECT_EQ(rig.Loop.TimerOf(GameTimer::Countdown).Ticks(), 180u);
  // The window is shown at 2 s; from then on one frame per refresh.
  EXPECT_NEAR(static_cast<double>(desk.Display.Frames),
              std::chrono::duration<double>(178.5s) / period, 2.0);

  std::vector<nanoseconds> shots;
  for (const auto& [at, wave] : desk.Sound.Waves) {
    if (wave == wave::Shot) shots.push_back(at);
  }
  ASSERT_EQ(shots.size(), recoilEnds.size());
  ASSERT_GE(shots.size(), 120u);
  for (size_t i = 0; i < shots.size(); ++i) {
    const nanoseconds lasted = recoilEnds[i] - shots[i];
    EXPECT_GE(lasted, 39ms) << "shot " << i;
    EXPECT_LE(lasted, 41ms + period) << "shot " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SessionPace,
    testing::Values(Screen{"Waits30Hz", 30, true}, Screen{"Waits59_94Hz", 60000.0 / 1001, true},
                    Screen{"Waits60Hz", 60, true}, Screen{"Waits75Hz", 75, true},
                    Screen{"Waits144Hz", 144, true}, Screen{"Waits240Hz", 240, true},
                    Screen{"NeverWaits60Hz", 60, false},
                    Screen{"NeverWaits59_94Hz", 60000.0 / 1001, false},
                    Screen{"NeverWaits144Hz", 144, false}),
    [](const testing::TestParamInfo<Screen>& info) { return info.param.Name; });

// Where the present waits for the screen, a frame starts shortly before the refresh it is meant
// for, so that it shows the newest aim point: a move is on the screen at most one and a half
// refresh periods after it came, wherever in the period it came, and no refresh goes without a
// new frame. A frame drawn right after the last refresh would show a move that came just after
// that refresh only two periods later.
TEST(SessionLatency, AMoveIsShownWithinOneAndAHalfRefreshPeriodsWhateverItsPhase) {
  for (const double hz : {30.0, 60.0, 144.0}) {
    SCOPED_TRACE(hz);
    const nanoseconds period = PeriodOf(hz);
    Rig rig;
    VirtualDesktop& desk = rig.Desktop;
    desk.Display.WaitsForRefresh = true;
    desk.Display.Refresh = period;
    desk.Display.FrameCost = 300us;
    desk.Window.At(2100ms, MouseDown{MouseButton::Left});  // leaves the title
    // Moves to a new point every 2.37 periods, so at every phase of the refresh.
    std::vector<std::pair<nanoseconds, int32_t>> moves;
    for (int i = 0; i < 100; ++i) {
      moves.emplace_back(2500ms + i * period * 237 / 100, 100 + i);
      desk.Window.At(moves.back().first, MouseMove{moves.back().second, 300});
    }
    // When each frame leaves the present (at the refresh after it), and the aim point it shows.
    std::vector<std::pair<nanoseconds, int32_t>> shown;
    desk.Display.OnPresent = [&] {
      shown.emplace_back((desk.Clock.Elapsed / period + 1) * period, rig.State().MouseX);
    };
    rig.RunUntil(moves.back().first + 500ms);

    for (const auto& move : moves) {
      const nanoseconds at = move.first;
      const int32_t x = move.second;
      const auto frame = std::find_if(shown.begin(), shown.end(), [&](const auto& f) {
        return f.first >= at && f.second == x;
      });
      ASSERT_NE(frame, shown.end()) << "the move to " << x << " was never shown";
      EXPECT_LE(frame->first - at, period * 3 / 2) << "the move to " << x;
    }
    for (size_t i = 1; i < shown.size(); ++i) {
      if (shown[i - 1].first >= 2100ms) {
        EXPECT_EQ(shown[i].first - shown[i - 1].first, period) << "frame " << i;
      }
    }
  }
}

// A host that never waits and calls one pass per display refresh, as a browser's animation frames
// do, and, while the page is hidden (no animation frames), only a timer pass now and then, as a
// browser runs a background tab's timeouts. The start-up comes in steps of its own passes, the
// timers keep their grid at every rate, and a timer late after the hidden spell ticks once.
class SessionOnRefreshes : public testing::TestWithParam<double> {};

TEST_P(SessionOnRefreshes, StartsInStepsAndKeepsThePaceAtEveryRate) {
  const nanoseconds period = PeriodOf(GetParam());
  Rig rig;
  VirtualDesktop& desk = rig.Desktop;
  desk.Window.NeverWaits = true;
  desk.Display.Refresh = 0ns;  // the refreshes pace the frames, not the loop
  const nanoseconds hideAt = 20s;
  const nanoseconds showAt = 25'500ms;
  const nanoseconds endAt = 40s;
  desk.Window.At(hideAt, FocusChange{false});
  desk.Window.At(showAt, FocusChange{true});

  // The passes: one per refresh, a timer pass a second while hidden, one per refresh again.
  std::vector<std::pair<nanoseconds, bool>> passes;  // when, and whether it may draw
  for (nanoseconds t = 0s; t < hideAt; t += period) passes.emplace_back(t, true);
  for (nanoseconds t = hideAt; t < showAt; t += 1s) passes.emplace_back(t, false);
  for (nanoseconds t = showAt; t < endAt; t += period) passes.emplace_back(t, true);

  const Timer& motion = rig.Loop.TimerOf(GameTimer::Motion);
  std::vector<size_t> journalAtPass;
  uint64_t ticksAtHide = 0;
  uint64_t ticksBeforeShow = 0;
  uint64_t ticksAfterShow = 0;
  uint64_t ticksSecondLater = 0;
  uint64_t framesHidden = 0;
  for (const auto& [t, refresh] : passes) {
    desk.Clock.Elapsed = t;
    const uint64_t framesBefore = desk.Display.Frames;
    ASSERT_TRUE(refresh ? rig.Loop.RunOnePass() : rig.Loop.RunEventsAndTimers());
    journalAtPass.push_back(desk.Journal.size());
    if (!refresh) framesHidden += desk.Display.Frames - framesBefore;
    if (t == hideAt) ticksAtHide = motion.Ticks();
    if (t < showAt) ticksBeforeShow = motion.Ticks();
    if (t == showAt) ticksAfterShow = motion.Ticks();
    if (ticksSecondLater == 0 && t >= showAt + 1s) ticksSecondLater = motion.Ticks();
  }

  // The splash in the first pass, the lists in the second, the window once the splash has stood
  // 2 s after the loading; nothing of the start-up waited.
  ASSERT_GE(journalAtPass.size(), 3u);
  EXPECT_THAT(
      std::vector<std::string>(desk.Journal.begin(),
                               desk.Journal.begin() + static_cast<ptrdiff_t>(journalAtPass[0])),
      testing::Contains("0 ShowSplash"));
  EXPECT_THAT(desk.Entries("List"),
              ElementsAre("LoadImageList(/game/data.dxg)", "LoadWaveList(/game/data.dxw)"));
  EXPECT_EQ(journalAtPass[1] - journalAtPass[0], 2u);  // the two lists, in the second pass
  const auto at = [&](const std::string& what) {
    for (const std::string& entry : desk.Journal) {
      if (entry.find(what) != std::string::npos)
        return milliseconds(std::stoll(entry.substr(0, entry.find(' '))));
    }
    return 0ms;
  };
  // The journal's stamps are whole milliseconds: each bound takes one more for its rounding.
  const auto wholeMs = [](nanoseconds span) { return std::chrono::floor<milliseconds>(span); };
  const milliseconds loaded = at("LoadWaveList");
  EXPECT_LE(loaded, wholeMs(2 * period) + 1ms);
  EXPECT_GE(at("CloseSplash"), loaded + 2s);
  EXPECT_LE(at("CloseSplash"), loaded + 2s + wholeMs(period) + 1ms);
  EXPECT_GE(at("OpenDisplay"), at("CloseSplash"));

  // 25 motion ticks a second up to the hiding, one per late timer pass while hidden, exactly one
  // at the return, then 25 a second again on the old grid.
  EXPECT_EQ(ticksAtHide, 500u);
  EXPECT_EQ(ticksBeforeShow - ticksAtHide, 5u);
  EXPECT_EQ(ticksAfterShow - ticksBeforeShow, 1u);
  EXPECT_NEAR(static_cast<double>(ticksSecondLater - ticksAfterShow), 25.0, 1.0);
  EXPECT_EQ(rig.Loop.TimerOf(GameTimer::Countdown).Ticks(), 39u);
  // A frame at every refresh while shown and focused, none while hidden.
  EXPECT_EQ(framesHidden, 0u);
  const double shownSeconds = std::chrono::duration<double>(hideAt - 2s + (endAt - showAt)).count();
  EXPECT_NEAR(static_cast<double>(desk.Display.Frames), shownSeconds * GetParam(), 3.0);
}

INSTANTIATE_TEST_SUITE_P(Rates, SessionOnRefreshes, testing::Values(60.0, 75.0, 120.0, 144.0),
                         [](const testing::TestParamInfo<double>& info) {
                           return std::to_string(static_cast<int>(info.param)) + "Hz";
                         });

// Alt+Enter that cannot make the full screen: the sound comes back, the error is shown, and the
// rest of that key-down is skipped (here: it does not leave the title).
TEST(SessionDisplaySwitch, AFullScreenThatCannotBeMadeBringsTheSoundBackAndEndsTheKey) {
  Rig rig(WindowedSettings());
  rig.Desktop.Display.FullScreenFails = true;
  rig.Desktop.Window.At(3000ms, KeyEvent{vk::Enter, true});
  rig.RunUntil(4000ms);
  // The music stops before the sound closes, the sound and the music come back after the failed
  // display, and the error is shown.
  std::vector<std::string> atSwitch;
  for (const std::string& entry :
       OnlyCalls(rig.Desktop.Journal, {"CloseDisplay", "StopModule", "CloseSound", "OpenDisplay",
                                       "OpenSound", "PlayModule", "ShowError"})) {
    if (entry.rfind("3000 ", 0) == 0) atSwitch.push_back(entry.substr(5));
  }
  EXPECT_THAT(atSwitch, ElementsAre("CloseDisplay", "StopModule", "CloseSound",
                                    "OpenDisplay(full screen)", "OpenSound", "PlayModule(looping)",
                                    "ShowError(Display mode cannot be changed (800x600 16bit))"));
  EXPECT_TRUE(rig.State().Intro);
  EXPECT_THAT(rig.Desktop.Sound.Waves, IsEmpty());
  EXPECT_TRUE(rig.Desktop.Sound.IsOpen() || rig.Loop.Closed());
}

TEST(SessionDisplaySwitch, AltEnterSwitchesAndTheKeyGoesOn) {
  Rig rig(WindowedSettings());
  rig.Desktop.Window.At(3000ms, KeyEvent{vk::Enter, true});
  rig.RunUntil(4000ms);
  EXPECT_THAT(rig.Desktop.Entries("OpenDisplay"),
              ElementsAre("OpenDisplay(window)", "OpenDisplay(full screen)"));
  EXPECT_FALSE(rig.State().Intro);
  EXPECT_THAT(rig.Desktop.Sound.Waves, ElementsAre(std::make_pair(3000ms, wave::Cue)));
  EXPECT_THAT(rig.Desktop.Window.Errors, IsEmpty());
}

// Whatever escapes an input or timer handler is shown, and the game goes on; only an image the
// frame cannot find ends it, since every frame would fail the same way.
TEST(SessionErrors, AnErrorInAHandlerIsShownAndTheGameGoesOn) {
  Settings settings = DefaultSettings();
  settings.GameTime = 12;
  Rig rig(settings);
  rig.Desktop.Sound.WaveCount = wave::TimeUp;  // the time-up and cue waves are missing
  rig.Desktop.Window.At(2500ms, MouseDown{MouseButton::Left});
  rig.Desktop.Window.At(3000ms, KeyEvent{vk::F1});
  rig.Desktop.Window.At(3100ms, KeyEvent{vk::F1});
  rig.RunUntil(20s);
  EXPECT_EQ(rig.Loop.ExitCode(), 0);
  EXPECT_THAT(rig.Desktop.Window.Errors,
              ElementsAre("List index out of bounds (13)", "List index out of bounds (13)",
                          "List index out of bounds (12)"));
  // The F1s failed before the help came up; the countdown ended the game at 14 s all the same.
  EXPECT_FALSE(rig.State().HelpShown);
  EXPECT_TRUE(rig.State().GameOver);
  EXPECT_EQ(rig.State().TimeLeft, 0);
}

TEST(SessionErrors, AnyKindOfErrorIsShown) {
  Rig rig;
  rig.Desktop.Sound.OnPlay = [](int wave) {
    if (wave == wave::Shot) throw std::runtime_error("the mixer fell over");
    if (wave == wave::Cue) throw 42;  // not even an exception
  };
  std::vector<milliseconds> presents;
  rig.Desktop.Display.OnPresent = [&] { presents.push_back(rig.Desktop.ElapsedMs()); };
  rig.Desktop.Window.At(2500ms, MouseDown{MouseButton::Left});  // leaves the title
  rig.Desktop.Window.At(2600ms, MouseDown{MouseButton::Left});  // the shot
  rig.Desktop.Window.At(2700ms, KeyEvent{vk::Pause});           // the cue
  rig.RunUntil(4000ms);
  EXPECT_THAT(rig.Desktop.Window.Errors, ElementsAre("the mixer fell over", "Unknown error"));
  EXPECT_EQ(rig.Loop.ExitCode(), 0);
  ASSERT_FALSE(presents.empty());
  EXPECT_GT(presents.back(), 3900ms);
  EXPECT_FALSE(rig.State().Paused);
  EXPECT_EQ(rig.State().Ammo, 6);
}

TEST(SessionErrors, AnImageTheFrameCannotFindEndsTheGameWithOneMessage) {
  Rig rig;
  rig.Desktop.Display.ImageCount = 20;  // the title scroller, 24, is missing
  rig.RunUntil(10s);
  EXPECT_EQ(rig.Loop.ExitCode(), 1);
  EXPECT_THAT(rig.Desktop.Window.Errors, ElementsAre("List index out of bounds (24)"));
  EXPECT_EQ(rig.Desktop.Display.Frames, 0u);
  EXPECT_LT(rig.Desktop.ElapsedMs(), 2100ms);
}

}  // namespace
}  // namespace cirrolux
