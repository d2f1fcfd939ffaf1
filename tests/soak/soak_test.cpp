// An hour of play in a few seconds: the real main loop with the game's rules, timers and frames on
// a virtual desktop, fed with random mouse and key input and now and then losing the focus, with
// the state's invariants checked whenever the loop hands control to the desktop and after every
// frame, and the process's memory watched for growth.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <random>

#include "platform/virtual_keys.h"
#include "session/session.h"
#include "tests/support/resident_memory.h"
#include "tests/support/virtual_desktop.h"

// The address sanitizer keeps freed blocks resident for a while (its quarantine, 256 MB by
// default) to catch a use after free; every screenshot frees a 1.4 MB picture, so an hour of
// presses would read as growth that a player's game returns at once. A small quarantine keeps
// the check on the game's own memory.
// NOLINTNEXTLINE(bugprone-reserved-identifier,readability-identifier-naming): the sanitizer's hook
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }

namespace cirrolux::test {
namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;

// Every invariant that holds at all times, whatever came before.
void CheckState(const GameState& s, const Settings& config, milliseconds at) {
  SCOPED_TRACE("at " + std::to_string(at.count()) + " ms");
  ASSERT_LE(s.Ammo, 6);
  ASSERT_TRUE(s.ShakeY == 0 || s.ShakeY == 7);
  ASSERT_LE(s.TimeLeft, config.GameTime);
  ASSERT_LE(s.AmbientTick, 3);
  ASSERT_GE(s.TitleOffset, 0);
  ASSERT_LE(s.TitleOffset, 466);
  ASSERT_GE(s.BonusDegrees, -3800);
  ASSERT_LE(s.BonusDegrees, 3104);
  ASSERT_FALSE(!s.BonusFalling && s.BonusDrop != 0) << "a flying craft has no drop";
  for (const Target& t : s.Targets) {
    ASSERT_FALSE(!t.Falling && t.Drop != 0) << "a flying target has no drop";
    ASSERT_LE(t.Frame, 7);
    ASSERT_GE(t.Degrees, -300);
    ASSERT_LE(t.Degrees, 3117);
  }
  for (const Cloud& c : s.Clouds) {
    ASSERT_GE(c.X, -200);
    ASSERT_LE(c.X, 1607);
  }
}

// After a frame drawn in play with no panel up, the view lies inside the world.
void CheckFrame(const GameState& s) {
  if (s.Intro || s.Paused || s.HelpShown || s.GameOver) return;
  ASSERT_GE(s.ScrollX, -800);
  ASSERT_LE(s.ScrollX, 0);
  ASSERT_LE(s.BonusDrop, 205) << "the craft's fall ends in the frame that sees it pass 200";
}

// Random input as a restless player gives it: mostly aiming and shooting, sometimes the edges,
// drags, reloads and every key but Esc.
class RandomPlayer {
 public:
  explicit RandomPlayer(uint32_t seed) : rng_(seed) {}

  void Act(VirtualWindow& window, nanoseconds at) {
    const int roll = Uniform(0, 99);
    if (roll < 40) {
      const int edge = Uniform(0, 9);
      const int32_t x = edge == 0 ? 0 : edge == 1 ? 799 : Uniform(0, 799);
      window.At(at, MouseMove{x, Uniform(0, 599)});
    } else if (roll < 65) {
      window.At(at, MouseDown{MouseButton::Left});
      window.At(at, MouseUp{rightHeld_});
    } else if (roll < 72) {
      window.At(at, MouseDown{MouseButton::Right});
      rightHeld_ = true;
    } else if (roll < 80) {
      rightHeld_ = false;
      window.At(at, MouseUp{false});
    } else if (roll < 82) {
      window.At(at, MouseDown{MouseButton::Middle});
    } else {
      static constexpr uint16_t kKeys[] = {vk::F1,  vk::F2,    vk::F4, vk::Pause, vk::Pause,
                                           vk::F11, vk::Space, 'A',    vk::Enter, 0};
      const uint16_t key = kKeys[Uniform(0, std::size(kKeys) - 1)];
      window.At(at, KeyEvent{key, key == vk::Enter, Uniform(0, 4) == 0});
    }
  }
  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

 private:
  std::mt19937 rng_;
  bool rightHeld_ = false;
};

TEST(Soak, AnHourOfRandomPlayKeepsTheStateWholeAndMemoryFlat) {
  constexpr nanoseconds kHour = 1h;
  Settings settings = DefaultSettings();
  settings.GameTime = 45;  // many games, many game overs
  VirtualDesktop desk;
  Session session(settings, kDataFolder, desk.Services());
  const GameState& state = session.CurrentGame().State;

  // The whole hour of input, from the end of the splash on.
  RandomPlayer player(20261216);
  for (nanoseconds at = 2100ms; at < kHour; at += milliseconds(player.Uniform(20, 1500))) {
    player.Act(desk.Window, at);
    // Now and then the window loses the focus for a while: ticks go on, frames stop.
    if (player.Uniform(0, 199) == 0) {
      desk.Window.At(at, FocusChange{false});
      desk.Window.At(at + milliseconds(player.Uniform(500, 5000)), FocusChange{true});
    }
  }
  desk.Window.At(kHour, CloseRequest{});

  long residentAtTenMinutes = 0;
  long residentAtEnd = 0;
  int gamesOver = 0;
  bool wasOver = false;
  desk.OnLook = [&] {
    if (testing::Test::HasFatalFailure()) return;  // one report is enough
    ASSERT_NO_FATAL_FAILURE(CheckState(state, settings, desk.ElapsedMs()));
    if (state.GameOver && !wasOver) ++gamesOver;
    wasOver = state.GameOver;
    desk.Sound.Waves.clear();  // the desktop's logs would otherwise grow for the whole hour
    desk.Journal.clear();
    if (residentAtTenMinutes == 0 && desk.Clock.Elapsed >= 10min) {
      residentAtTenMinutes = ResidentKilobytes();
    }
    // Taken while the game still runs: after its end the module's allocator has it all back.
    if (residentAtEnd == 0 && desk.Clock.Elapsed >= kHour - 1min) {
      residentAtEnd = ResidentKilobytes();
    }
  };
  desk.Display.OnPresent = [&] {
    if (testing::Test::HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(CheckFrame(state));
  };
  session.Start();
  session.Show();
  session.Run();

  std::printf(
      "soak: %llu frames, %llu draws, %d games over, resident %ld kB at 10 min, %ld kB at 59 min\n",
      static_cast<unsigned long long>(desk.Display.Frames),
      static_cast<unsigned long long>(desk.Display.Draws), gamesOver, residentAtTenMinutes,
      residentAtEnd);
  EXPECT_EQ(desk.ElapsedMs(), kHour) << "the game ended early";
  EXPECT_THAT(desk.Window.Errors, testing::IsEmpty());
  EXPECT_GE(gamesOver, 5) << "the random player should have seen games end";
  EXPECT_GT(desk.Display.Frames, 150'000u)
      << "an hour of frames at 60 Hz, less the unfocused spells";
  EXPECT_LT(residentAtEnd - residentAtTenMinutes, 2048) << "memory grew during play";
}

}  // namespace
}  // namespace cirrolux::test
