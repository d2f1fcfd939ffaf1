// How fast the game composes its play frames: the real frame handler on the real back surface of
// the SDL display, with the game's own image list, over a few seconds of scripted play (the view
// scrolling to and fro, targets spread and falling, the bonus craft crossing and shot down, shells
// spent and reloaded, the recoil shake). Against it, the floor: copying with one memcpy as many
// bytes as the frame's opaque pixels take, measured frame by frame beside the composition.
// Presenting is left out (present_bench measures it).
//   frame_bench [data.dxg] [repetitions]
// The data file defaults to the one in the game folder; SDL's dummy video driver is used unless
// SDL_VIDEODRIVER says otherwise.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "bench/bench_timing.h"
#include "game/countdown.h"
#include "game/frame_rules.h"
#include "game/motion.h"
#include "game/scene.h"
#include "input/mouse.h"
#include "platform/formats/whole_file.h"
#include "platform/sdl/image_list.h"
#include "platform/sdl/sdl_display.h"
#include "platform/timer.h"
#include "render/frame.h"
#include "render/positions.h"

namespace {

using namespace cirrolux;
using std::chrono::milliseconds;

// One DrawPattern call.
struct Draw {
  int Index;
  int32_t X, Y;
  int Pattern;
};

// Passes everything to the real display but the present, and remembers the draws when asked.
class CompositionOnly final : public Display {
 public:
  explicit CompositionOnly(Display& inner) : inner_(inner) {}
  bool SurfaceReady() override { return inner_.SurfaceReady(); }
  void ClearSurface(uint16_t colour) override { inner_.ClearSurface(colour); }
  void DrawPattern(int index, int32_t x, int32_t y, int pattern) override {
    if (Draws != nullptr) Draws->push_back({index, x, y, pattern});
    inner_.DrawPattern(index, x, y, pattern);
  }
  void PresentFrame() override {}
  std::span<const uint16_t> SurfacePixels() const override { return inner_.SurfacePixels(); }

  std::vector<Draw>* Draws = nullptr;

 private:
  Display& inner_;
};

// The game's rules on a virtual clock of 60 frames a second, with the window's three timers.
class ScriptedPlay final : public GameHost {
 public:
  ScriptedPlay() {
    game_.State.Intro = false;
    NewGame(game_, *this);
    game_.State.TimeLeft = 120;
    // The bonus craft comes into view a few seconds in, so that it is seen flying and shot down.
    game_.State.BonusDegrees = -500;
    motion_ = Timer(milliseconds(game_.Settings.MotionInterval), true, now_);
    countdown_ = Timer(std::chrono::seconds(1), true, now_);
    recoil_ = Timer(milliseconds(game_.Settings.RecoilInterval), false, now_);
  }

  GameState& State() { return game_.State; }

  // Polls the timers at every millisecond up to `until`.
  void AdvanceTo(TimePointMs until) {
    for (; now_ < until; now_ += milliseconds(1)) {
      if (recoil_.Poll(now_)) EndRecoil(game_.State, *this);
      if (motion_.Poll(now_)) StepMotion(game_);
      if (countdown_.Poll(now_)) TickCountdown(game_, *this);
    }
  }

  void PlayWave(int /*index*/) override {}
  void SetTimerEnabled(GameTimer timer, bool enabled) override {
    if (timer == GameTimer::Recoil) recoil_.SetEnabled(enabled, now_);
    if (timer == GameTimer::Motion) motion_.SetEnabled(enabled, now_);
    if (timer == GameTimer::Countdown) countdown_.SetEnabled(enabled, now_);
  }
  void SaveScreen() override {}
  void ToggleDisplayMode() override {}
  void CloseMainWindow() override {}
  void SetPointer(int32_t /*x*/, int32_t /*y*/) override {}
  uint32_t MillisecondsOfDay() override { return 43'210'987; }  // the same scene every run

 private:
  Game game_;
  Timer motion_, countdown_, recoil_;
  TimePointMs now_{};
};

// The scripted player: in cycles of four seconds it pans to one edge for a second, then aims at
// whatever flies in view and fires every third of a second, reloading with a right click when the
// magazine is empty.
void Act(ScriptedPlay& play, int frame) {
  GameState& s = play.State();
  const int inCycle = frame % 240;
  const bool toTheRight = frame / 240 % 2 == 0;
  if (inCycle < 60) {
    OnMouseMove(s, toTheRight ? 799 : 0, 300);
    return;
  }
  if (inCycle % 20 != 0) return;
  if (s.Ammo == 0) {
    OnMouseDown(s, play, MouseButton::Right);
    OnMouseUp(s, play, false);
    return;
  }
  // The bonus craft when it is in view, else the first flying target in view, else the sky.
  int32_t x = 400;
  int32_t y = 150;
  const int32_t bonusX = BonusX(s);
  if (!s.BonusFalling && bonusX > 0 && bonusX < 700) {
    x = bonusX + 70;
    y = BonusY(s) + 35;
  } else {
    for (size_t i = 0; i < s.Targets.size(); ++i) {
      const Target& t = s.Targets[i];
      const int32_t tx = TargetX(t, s.ScrollX);
      if (!t.Falling && tx > 0 && tx < 680) {
        x = tx + (i % 2 == 0 ? 45 : 65);
        y = TargetY(t) + (i % 2 == 0 ? 25 : 40);
        break;
      }
    }
  }
  OnMouseMove(s, x, y);
  OnMouseDown(s, play, MouseButton::Left);
  OnMouseUp(s, play, false);
}

// Calls each(row, x, from, n) for every run a draw copies: n pixels from `from` to (x, row) of
// the surface, the sprite's opaque runs clipped as the blitter clips them.
template <typename Each>
void ForEachRun(const std::vector<Sprite>& sprites, const Draw& d, Each each) {
  if (d.Index < 0 || static_cast<size_t>(d.Index) >= sprites.size()) return;
  const Sprite& s = sprites[static_cast<size_t>(d.Index)];
  if (d.Pattern < 0 || d.Pattern >= s.PatternCount()) return;
  const int column = d.Pattern % s.Columns;
  const int row = d.Pattern / s.Columns;
  const int64_t left = std::max<int64_t>(0, -int64_t{d.X});
  const int64_t right = std::min<int64_t>(s.PatternWidth, int64_t{kSurfaceWidth} - d.X);
  const int64_t top = std::max<int64_t>(0, -int64_t{d.Y});
  const int64_t bottom = std::min<int64_t>(s.PatternHeight, int64_t{kSurfaceHeight} - d.Y);
  for (int64_t cy = top; cy < bottom; ++cy) {
    const int64_t pictureRow = int64_t{row} * s.PatternHeight + cy;
    const uint16_t* src = s.Pixels.data() + pictureRow * s.Width + int64_t{column} * s.PatternWidth;
    const auto at = static_cast<size_t>(pictureRow * s.Columns + column);
    for (uint32_t k = s.SpanStart[at]; k < s.SpanStart[at + 1]; ++k) {
      const int64_t a = std::max<int64_t>(s.Spans[k].X, left);
      const int64_t b = std::min<int64_t>(s.Spans[k].X + s.Spans[k].Length, right);
      if (a < b) each(d.Y + cy, d.X + a, src + a, static_cast<size_t>(b - a));
    }
  }
}

// One run of a prepared list: the bare copies of a frame, without finding them.
struct Run {
  uint16_t* To;
  const uint16_t* From;
  size_t Bytes;
};

}  // namespace

int main(int argc, char** argv) {
  const std::string dataPath = argc > 1 ? argv[1] : GAME_DIR "/data.dxg";
  const int repetitions = argc > 2 ? std::max(1, std::atoi(argv[2])) : 30;
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
    return 1;
  }
  int status = 0;
  try {
    SdlDisplay display("frame bench");
    display.SetFullScreenOption(false);
    display.OpenDisplay();
    display.LoadImageList(dataPath);
    // The same items once more, to count what each draw copies.
    const std::vector<Sprite> sprites = DecodeImageList(ReadWholeFile(dataPath), dataPath);
    CompositionOnly composer(display);

    // Ten seconds of play after four seconds to spread the targets; each frame's state is kept as
    // it was before the frame, with its draws and opaque bytes.
    constexpr int kWarmUpFrames = 240;
    constexpr int kFrames = 600;
    ScriptedPlay play;
    std::vector<GameState> states;
    std::vector<size_t> opaqueBytes;
    size_t draws = 0;
    size_t runs = 0;
    size_t shakes = 0;
    size_t falling = 0;
    size_t bonusInView = 0;
    size_t bonusFalling = 0;
    std::vector<std::vector<Draw>> drawsOf;
    std::vector<Draw> frameDraws;
    for (int frame = 0; frame < kWarmUpFrames + kFrames; ++frame) {
      play.AdvanceTo(TimePointMs(milliseconds(frame * 1000 / 60)));
      Act(play, frame);
      GameState& s = play.State();
      if (frame >= kWarmUpFrames) {
        states.push_back(s);
        frameDraws.clear();
        composer.Draws = &frameDraws;
      }
      BeforeFrame(s);
      DrawFrame(s, composer);
      AfterFrame(s);
      composer.Draws = nullptr;
      if (frame < kWarmUpFrames) continue;
      size_t pixels = 0;
      for (const Draw& d : frameDraws) {
        ForEachRun(sprites, d, [&](int64_t, int64_t, const uint16_t*, size_t n) {
          pixels += n;
          ++runs;
        });
      }
      drawsOf.push_back(frameDraws);
      opaqueBytes.push_back(pixels * sizeof(uint16_t));
      draws += frameDraws.size();
      shakes += s.ShakeY != 0 ? 1 : 0;
      bonusInView += BonusX(s) > -145 && BonusX(s) < 800 ? 1 : 0;
      bonusFalling += s.BonusFalling ? 1 : 0;
      for (const Target& t : s.Targets) falling += t.Falling ? 1 : 0;
    }
    const GameState& end = play.State();
    std::printf(
        "frames: %d of play after %d to spread the targets; score %d, %d s left, %zu "
        "shaken, bonus craft in view in %zu (falling in %zu), %.1f targets falling per "
        "frame\n",
        kFrames, kWarmUpFrames, end.Score, end.TimeLeft, shakes, bonusInView, bonusFalling,
        static_cast<double>(falling) / kFrames);

    // The floor's buffers, touched once so that no page fault is timed.
    const size_t most = *std::max_element(opaqueBytes.begin(), opaqueBytes.end());
    std::vector<uint8_t> from(most, 0x5A);
    std::vector<uint8_t> to(most, 0);

    // The same runs as a list of memcpy calls onto a surface of its own: what the blitter would
    // cost if finding and clipping the runs were free.
    std::vector<uint16_t> scratch(size_t{kSurfaceWidth} * kSurfaceHeight);
    std::vector<Run> runList;
    std::vector<bench::Ms> composeSpans;
    std::vector<bench::Ms> floorSpans;
    std::vector<double> ratios;
    std::vector<bench::Ms> runListSpans;
    composeSpans.reserve(static_cast<size_t>(repetitions) * kFrames);
    floorSpans.reserve(composeSpans.capacity());
    ratios.reserve(composeSpans.capacity());
    for (int r = 0; r < repetitions; ++r) {
      for (size_t i = 0; i < states.size(); ++i) {
        GameState state = states[i];
        bench::Instant start = bench::Now();
        BeforeFrame(state);
        DrawFrame(state, composer);
        AfterFrame(state);
        const bench::Ms compose = bench::Now() - start;
        start = bench::Now();
        std::memcpy(to.data(), from.data(), opaqueBytes[i]);
        const bench::Ms floor = bench::Now() - start;
        composeSpans.push_back(compose);
        floorSpans.push_back(floor);
        ratios.push_back(compose / floor);
      }
    }
    // Apart, so as not to disturb the caches of the two above.
    for (int r = 0; r < repetitions; ++r) {
      for (size_t i = 0; i < states.size(); ++i) {
        runList.clear();
        for (const Draw& d : drawsOf[i]) {
          ForEachRun(sprites, d, [&](int64_t y, int64_t x, const uint16_t* from, size_t n) {
            runList.push_back({scratch.data() + y * kSurfaceWidth + x, from, n * 2});
          });
        }
        const bench::Instant start = bench::Now();
        for (const Run& run : runList) std::memcpy(run.To, run.From, run.Bytes);
        runListSpans.emplace_back(bench::Now() - start);
      }
    }
    // Keeps the copies from being left out.
    if (to[most / 2] != 0x5A) std::fprintf(stderr, "copy check failed\n");

    std::vector<double> bytes(opaqueBytes.begin(), opaqueBytes.end());
    const double medianBytes = bench::MedianOf(bytes);
    const bench::Ms compose = bench::MedianOf(composeSpans);
    const bench::Ms floor = bench::MedianOf(floorSpans);
    std::printf(
        "per frame: %.0f draws, %.0f runs copied, opaque %.0f bytes (median; %.2f times "
        "the surface)\n",
        static_cast<double>(draws) / kFrames, static_cast<double>(runs) / kFrames, medianBytes,
        medianBytes / (2.0 * kSurfaceWidth * kSurfaceHeight));
    std::printf(
        "the same runs as a prepared list of memcpy calls: median %.3f ms, %.2f times the "
        "floor\n",
        bench::MedianOf(runListSpans).count(), bench::MedianOf(runListSpans) / floor);
    std::printf(
        "composition median %.3f ms, memcpy floor median %.3f ms: ratio %.2f (median of "
        "per-frame ratios %.2f; goal at most 1.5)\n",
        compose.count(), floor.count(), compose / floor, bench::MedianOf(ratios));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    status = 1;
  }
  SDL_Quit();
  return status;
}
