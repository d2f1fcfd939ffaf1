// An hour of play in a few seconds: the game's rules, timers and frames on a virtual clock, fed
// with random mouse and key input, with the state's invariants checked after every millisecond of
// virtual time and after every frame, and the process's memory watched for growth.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <random>

#include "platform/virtual_keys.h"
#include "render/frame.h"
#include "tests/support/sim_window.h"

namespace cirrolux::test {
namespace {

// Draws nothing and remembers nothing: an hour of frames must not cost memory.
class NullDisplay : public Display {
 public:
  bool SurfaceReady() override { return true; }
  void ClearSurface(uint16_t) override {}
  void DrawPattern(int, int32_t, int32_t, int) override { ++draws; }
  void PresentFrame() override { ++frames; }
  void CaptureSurface() override {}
  void SaveBitmap(const std::string&) override {}
  uint64_t draws = 0;
  uint64_t frames = 0;
};

long ResidentKilobytes() {
  long pages = 0, resident = 0;
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) return 0;
  if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
  std::fclose(statm);
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Every invariant that holds at all times, whatever came before.
void CheckState(const GameState& s, const TConfig& config, uint64_t at) {
  SCOPED_TRACE("at " + std::to_string(at) + " ms");
  ASSERT_LE(s.Ammo, 6);
  ASSERT_TRUE(s.ShakeY == 0 || s.ShakeY == 7);
  ASSERT_LE(s.TimeLeft, config.GameTime);
  ASSERT_LE(s.AmbientTick, 3);
  ASSERT_GE(s.TitleOffset, 0);
  ASSERT_LE(s.TitleOffset, 466);
  ASSERT_GE(s.BonusDegrees, -3800);
  ASSERT_LE(s.BonusDegrees, 3104);
  ASSERT_FALSE(!s.BonusFalling && s.BonusDrop != 0) << "a flying craft has no drop";
  for (const TTarget& t : s.Targets) {
    ASSERT_FALSE(!t.Falling && t.Drop != 0) << "a flying target has no drop";
    ASSERT_LE(t.Frame, 7);
    ASSERT_GE(t.Degrees, -300);
    ASSERT_LE(t.Degrees, 3117);
  }
  for (const TCloud& c : s.Clouds) {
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

  void Act(SimWindow& window) {
    const int roll = Uniform(0, 99);
    if (roll < 40) {
      const int edge = Uniform(0, 9);
      const int32_t x = edge == 0 ? 0 : edge == 1 ? 799 : Uniform(0, 799);
      window.MouseMove(x, Uniform(0, 599));
    } else if (roll < 65) {
      window.MouseDown(MouseButton::Left);
      window.MouseUp(rightHeld_);
    } else if (roll < 72) {
      window.MouseDown(MouseButton::Right);
      rightHeld_ = true;
    } else if (roll < 80) {
      rightHeld_ = false;
      window.MouseUp(false);
    } else if (roll < 82) {
      window.MouseDown(MouseButton::Middle);
    } else {
      static constexpr uint16_t kKeys[] = {vk::F1, vk::F2, vk::F4, vk::Pause, vk::Pause,
                                           vk::F11, vk::Space, 'A', vk::Enter};
      const uint16_t key = kKeys[Uniform(0, std::size(kKeys) - 1)];
      window.KeyDown(KeyEvent{key, key == vk::Enter, Uniform(0, 4) == 0});
    }
  }
  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

 private:
  std::mt19937 rng_;
  bool rightHeld_ = false;
};

TEST(Soak, AnHourOfRandomPlayKeepsTheStateWholeAndMemoryFlat) {
  constexpr uint64_t kHour = 60 * 60 * 1000;
  constexpr uint64_t kFramePeriod = 16;
  TConfig config = DefaultConfig();
  config.GameTime = 45;  // many games, many game overs
  SimWindow window(config);
  NullDisplay display;
  RandomPlayer player(20261216);

  uint64_t nextFrame = 0, nextInput = 0, inactiveUntil = 0;
  long residentAtTenMinutes = 0;
  int gamesOver = 0;
  bool wasOver = false;
  for (uint64_t now = 1; now <= kHour; ++now) {
    window.RunUntil(now);
    ASSERT_FALSE(window.WindowClosed());
    ASSERT_NO_FATAL_FAILURE(CheckState(window.state(), config, now));
    if (now >= nextInput) {
      player.Act(window);
      ASSERT_NO_FATAL_FAILURE(CheckState(window.state(), config, now));
      nextInput = now + static_cast<uint64_t>(player.Uniform(20, 1500));
      // Now and then the window loses focus for a while: ticks go on, frames stop.
      if (player.Uniform(0, 199) == 0) inactiveUntil = now + static_cast<uint64_t>(player.Uniform(500, 5000));
    }
    if (now >= nextFrame && now >= inactiveUntil) {
      DXTimer1Timer(window.state(), display);
      ASSERT_NO_FATAL_FAILURE(CheckFrame(window.state()));
      ASSERT_NO_FATAL_FAILURE(CheckState(window.state(), config, now));
      nextFrame = now + kFramePeriod;
    }
    if (window.state().GameOver && !wasOver) ++gamesOver;
    wasOver = window.state().GameOver;
    window.calls.clear();  // the host's log would otherwise grow for the whole hour
    if (now == 10 * 60 * 1000) residentAtTenMinutes = ResidentKilobytes();
  }
  const long residentAtEnd = ResidentKilobytes();
  std::printf("soak: %llu frames, %llu draws, %d games over, resident %ld kB at 10 min, %ld kB at 60 min\n",
              static_cast<unsigned long long>(display.frames),
              static_cast<unsigned long long>(display.draws), gamesOver, residentAtTenMinutes,
              residentAtEnd);
  EXPECT_GE(gamesOver, 5) << "the random player should have seen games end";
  EXPECT_LT(residentAtEnd - residentAtTenMinutes, 2048) << "memory grew during play";
}

}  // namespace
}  // namespace cirrolux::test
