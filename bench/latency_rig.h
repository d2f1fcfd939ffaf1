#pragma once
// What the two latency benchmarks share: the game as the player runs it, its session driven by
// the SDL main window with the real display, sound device and music player on the game's own
// files; a second thread that pushes the player's input into SDL's event queue at known moments,
// as the window system would deliver it; and the figures.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_timing.h"
#include "platform/clock.h"
#include "session/session.h"
#include "ui/main_window.h"

namespace cirrolux::bench {

// SDL's drivers: the dummy audio driver unless SDL_AUDIODRIVER names another, and the dummy video
// driver where no X display is named.
void ChooseDrivers();

// The options both benchmarks take. --busy [THREADS] keeps every core (or THREADS threads) busy;
// --vsync HZ makes the display's present wait for the refresh of a screen of that rate.
struct RigOptions {
  int BusyThreads = 0;
  double VsyncHz = 0;
};

// Reads `--name [value]` options: --busy and --vsync into `rig`, every other by calling `take`
// with its name and value (null when none follows); raises with `usage` when `take` refuses one.
void ReadOptions(int argc, char** argv, const char* usage, RigOptions& rig,
                 const std::function<bool(const std::string& name, const char* value)>& take);

// The p-th percentile (0 to 100) of the spans, by nearest rank; 0 for none.
Ms Percentile(std::vector<Ms> spans, double p);

// A frame that left PresentFrame: the aim point its crosshair was drawn at, and when it left.
struct PresentedFrame {
  int32_t AimX = -1, AimY = -1;
  Instant Started{};  // its first drawing
  Instant Left{};
};

// The SDL display as the session sees it, watched: every call goes on to the real display, and
// every presented frame is noted.
class WatchedDisplay final : public DisplayDevice {
 public:
  explicit WatchedDisplay(SdlDisplay& inner) : inner_(inner) { Frames.reserve(1 << 16); }

  bool SurfaceReady() override { return inner_.SurfaceReady(); }
  void ClearSurface(uint16_t colour) override;
  void DrawPattern(int index, int32_t x, int32_t y, int pattern) override;
  void PresentFrame() override;
  std::span<const uint16_t> SurfacePixels() const override { return inner_.SurfacePixels(); }
  void SetFullScreenOption(bool fullScreen) override { inner_.SetFullScreenOption(fullScreen); }
  bool FullScreenOption() const override { return inner_.FullScreenOption(); }
  void OpenDisplay() override { inner_.OpenDisplay(); }
  void CloseDisplay() override { inner_.CloseDisplay(); }
  bool IsOpen() const override { return inner_.IsOpen(); }
  void SetClosingHandler(std::function<void()> handler) override {
    inner_.SetClosingHandler(std::move(handler));
  }
  void LoadImageList(const std::string& path) override { inner_.LoadImageList(path); }
  void WarpPointer(int32_t x, int32_t y) override { inner_.WarpPointer(x, y); }
  bool PresentWaits() const override { return inner_.PresentWaits(); }
  std::chrono::nanoseconds RefreshPeriod() const override { return inner_.RefreshPeriod(); }

  // Written on the session's thread; read once the session has ended.
  std::vector<PresentedFrame> Frames;

 private:
  SdlDisplay& inner_;
  PresentedFrame drawing_;
};

struct GameOptions {
  int BufferFrames = 0;  // the sound device's buffer; 0: the game's own
  bool Music = true;
};

// The game started on the SDL main window: its splash (with the two seconds) is over, its window
// shown, the title on screen. SDL's video must not be running yet; the drivers are those the
// environment names.
class RunningGame {
 public:
  explicit RunningGame(const GameOptions& options);
  ~RunningGame();
  RunningGame(const RunningGame&) = delete;
  RunningGame& operator=(const RunningGame&) = delete;

  // Gives the window the focus, then runs the session's loop on this thread while `script` runs
  // on a thread of its own, and asks the game to quit when the script returns.
  void Play(const std::function<void()>& script);
  // Whether the session still runs; a script stops early when it does not.
  bool Running() const { return !ended_; }

  // The player's input, pushed into SDL's queue from any thread; each returns when it was pushed.
  Instant PushMove(int32_t x, int32_t y);
  Instant PushButton(uint8_t sdlButton, bool down);

  SdlSound& Sound() { return window_->Sound(); }
  WatchedDisplay& Display() { return *display_; }
  // The driver SDL's video runs on, and the name of the renderer the display presents with.
  static std::string VideoDriver();
  std::string Renderer() const;

 private:
  void PushWindowEvent(uint8_t what);

  SystemClock clock_;
  std::unique_ptr<MainWindow> window_;
  std::unique_ptr<WatchedDisplay> display_;
  std::unique_ptr<Session> session_;
  std::atomic<bool> ended_ = false;
};

// Threads that keep cores busy while they live, as other programs on a busy machine would.
class BusyCores {
 public:
  explicit BusyCores(int threads);
  ~BusyCores();
  BusyCores(const BusyCores&) = delete;
  BusyCores& operator=(const BusyCores&) = delete;

 private:
  std::atomic<bool> stop_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace cirrolux::bench
