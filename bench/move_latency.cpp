// How long a move of the mouse takes to be seen: the game runs as the player runs it (its session
// on the SDL main window with the game's files); a second thread pushes mouse moves into SDL's
// event queue at random moments, each to a new point, and the display notes for every frame the
// point its crosshair was drawn at and when the frame left PresentFrame. Printed, for a present
// that returns at once (the loop paces itself) and for one that waits for the next refresh of a
// 60 Hz screen, as a graphics card with vsync does: the median and 95th percentile from the push to
// the first frame drawn with the crosshair at the new point, beside the floor, one refresh period,
// and the refreshes that got no new frame.
//   move_latency [--moves N] [--busy [THREADS]] [--vsync HZ]
// --busy keeps every core (or THREADS threads) busy meanwhile. The video driver is the one the
// environment names (x11 under Xvfb); the audio driver the dummy unless SDL_AUDIODRIVER says.
#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/latency_rig.h"
#include "platform/sdl/sdl_display.h"

namespace {

using namespace cirrolux;
using namespace cirrolux::bench;

struct Options : RigOptions {
  int Moves = 300;
};

struct Move {
  Instant Pushed;
  int32_t X, Y;
};

Options ParseOptions(int argc, char** argv) {
  Options o;
  o.VsyncHz = 60;  // the second screen's rate unless --vsync names another
  ReadOptions(argc, argv, "move_latency [--moves N] [--busy [THREADS]] [--vsync HZ]", o,
              [&](const std::string& name, const char* value) {
                if (name == "--moves" && value != nullptr) {
                  o.Moves = std::atoi(value);
                  return true;
                }
                return false;
              });
  return o;
}

// One game with the screen as the environment makes it; prints its figures.
void Measure(const Options& options, const std::string& screen) {
  RunningGame game({});
  std::vector<Move> moves;
  game.Play([&] {
    std::mt19937 random(20240607);
    std::uniform_real_distribution<double> pause(40.0, 90.0);
    std::uniform_int_distribution<int32_t> x(100, 700);
    std::uniform_int_distribution<int32_t> y(100, 500);
    game.PushButton(SDL_BUTTON_LEFT, true);  // leaves the title
    game.PushButton(SDL_BUTTON_LEFT, false);
    Sleep(Ms(300));
    for (int i = 0; i < options.Moves && game.Running(); ++i) {
      Sleep(Ms(pause(random)));
      Move move{Instant{}, x(random), y(random)};
      move.Pushed = game.PushMove(move.X, move.Y);
      moves.push_back(move);
    }
    Sleep(Ms(200));
  });

  const std::vector<PresentedFrame>& frames = game.Display().Frames;
  const Ms period = game.Display().RefreshPeriod();
  std::vector<Ms> latencies;
  size_t frame = 0;
  for (const Move& move : moves) {
    while (frame < frames.size() && frames[frame].Left <= move.Pushed) ++frame;
    for (size_t f = frame; f < frames.size(); ++f) {
      if (frames[f].AimX == move.X && frames[f].AimY == move.Y) {
        latencies.emplace_back(frames[f].Left - move.Pushed);
        break;
      }
    }
  }
  // Refreshes without a new frame while the moves came, and how long a frame takes from its
  // first drawing until its present returns.
  size_t missed = 0;
  size_t counted = 0;
  std::vector<Ms> drawnToShown;
  for (size_t f = 1; f < frames.size(); ++f) {
    if (moves.empty() || frames[f - 1].Left < moves.front().Pushed) continue;
    ++counted;
    drawnToShown.emplace_back(frames[f].Left - frames[f].Started);
    const Ms gap = frames[f].Left - frames[f - 1].Left;
    if (gap > 1.5 * period) missed += static_cast<size_t>(std::lround(gap / period)) - 1;
  }
  const Ms median = Percentile(latencies, 50);
  const Ms p95 = Percentile(latencies, 95);
  std::printf(
      "move to crosshair, %s (%s video, %s renderer, %d busy threads): %zu of %zu moves "
      "seen\n",
      screen.c_str(), RunningGame::VideoDriver().c_str(), game.Renderer().c_str(),
      options.BusyThreads, latencies.size(), moves.size());
  std::printf("  floor: one refresh, %.2f ms\n", period.count());
  std::printf(
      "  move to crosshair: median %.2f ms, 95th percentile %.2f ms, worst %.2f ms: %.2f "
      "and %.2f periods\n",
      median.count(), p95.count(), Percentile(latencies, 100).count(), median / period,
      p95 / period);
  std::printf(
      "  frames: %zu, refreshes without a new frame: %zu; from a frame's first drawing "
      "to its present returning: median %.2f ms\n",
      counted, missed, Percentile(drawnToShown, 50).count());
}

}  // namespace

int main(int argc, char** argv) {
  ChooseDrivers();
  try {
    const Options options = ParseOptions(argc, argv);
    BusyCores busy(options.BusyThreads);
    ::unsetenv(SdlDisplay::kSimulateVsyncVariable);
    Measure(options, "present at once");
    const std::string hz = std::to_string(options.VsyncHz);
    ::setenv(SdlDisplay::kSimulateVsyncVariable, hz.c_str(), 1);
    Measure(options, "present waits for a " + std::to_string(static_cast<int>(options.VsyncHz)) +
                         " Hz refresh");
    ::unsetenv(SdlDisplay::kSimulateVsyncVariable);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
