/*
 * Sets up the rig both latency benchmarks share: SDL driver choice, option reading, nearest-rank
 * percentiles, a display wrapper that records frames, the running game with input pushed from
 * another thread, and busy threads. WatchedDisplay stamps each frame's first clear or draw and the
 * crosshair's aim point, then on PresentFrame stores the frame and starts a fresh one. RunningGame
 * builds the window, watched display and session in that order and tears them down in reverse
 * before SDL_Quit; Play runs the session loop on the calling thread while the script pushes events
 * from its own.
 */
#include "bench/latency_rig.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "game/settings.h"
#include "platform/catalogue.h"
#include "platform/sdl/music_player.h"

namespace cirrolux::bench {

namespace {

// The crosshair's point within its picture: the aim point.
constexpr int32_t kCursorHotSpot = 16;

}  // namespace

// Passing 0 as the overwrite flag keeps any driver the environment already names.
void ChooseDrivers() {
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (std::getenv("DISPLAY") == nullptr) ::setenv("SDL_VIDEODRIVER", "dummy", 0);
}

void ReadOptions(int argc, char** argv, const char* usage, RigOptions& rig,
                 const std::function<bool(const std::string& name, const char* value)>& take) {
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    // A following argument is taken as the value only when it does not start with '-', so "--busy
    // --vsync 60" gives --busy no value (one thread per core); a taken value is skipped after the
    // branch.
    const char* value = i + 1 < argc && argv[i + 1][0] != '-' ? argv[i + 1] : nullptr;
    if (name == "--busy") {
      // Without a number, one thread for every core.
      rig.BusyThreads = value != nullptr ? std::atoi(value)
                                         : static_cast<int>(std::thread::hardware_concurrency());
    } else if (name == "--vsync" && value != nullptr) {
      rig.VsyncHz = std::atof(value);
    } else if (!take(name, value)) {
      throw std::runtime_error(std::string("usage: ") + usage);
    }
    if (value != nullptr) ++i;
  }
}

Ms Percentile(std::vector<Ms> spans, double p) {
  if (spans.empty()) return Ms{};
  std::sort(spans.begin(), spans.end());
  // Nearest rank: rank is ceil(p/100 × n), e.g. p 95 of 20 spans gives 19, the 19th smallest; the
  // clamp sends p 0 to the first and caps the rank at n.
  const auto rank = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(spans.size())));
  return spans[std::clamp<size_t>(rank, 1, spans.size()) - 1];
}

void WatchedDisplay::ClearSurface(uint16_t colour) {
  // A default Instant marks a frame not yet begun, so only the first clear or draw after a present
  // stamps its start.
  if (drawing_.Started == Instant{}) drawing_.Started = Now();
  inner_.ClearSurface(colour);
}

void WatchedDisplay::DrawPattern(int index, int32_t x, int32_t y, int pattern) {
  if (drawing_.Started == Instant{}) drawing_.Started = Now();
  // Adding the hot spot to the crosshair picture's corner gives the point the move benchmark
  // compares with each pushed move.
  if (index == image::Cursor) {
    drawing_.AimX = x + kCursorHotSpot;
    drawing_.AimY = y + kCursorHotSpot;
  }
  inner_.DrawPattern(index, x, y, pattern);
}

void WatchedDisplay::PresentFrame() {
  inner_.PresentFrame();
  drawing_.Left = Now();
  // Frames presented once the display is closed are not kept; drawing_ is reset either way.
  if (inner_.IsOpen()) Frames.push_back(drawing_);
  drawing_ = {};
}

RunningGame::RunningGame(const GameOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(SDL_GetError());
  auto library = MusicLibrary::Load(MUSIC_LIBRARY);
  if (library == nullptr) throw std::runtime_error("cannot load " MUSIC_LIBRARY);
  window_ = std::make_unique<MainWindow>(std::move(library), clock_);
  if (options.BufferFrames > 0) window_->Sound().SetBufferFrames(options.BufferFrames);
  display_ = std::make_unique<WatchedDisplay>(window_->Display());
  Settings settings = DefaultSettings();
  settings.FullScreen = 0;
  settings.GameTime = 255;  // longer than any run: the game never ends on its own
  settings.MusicOn = options.Music ? 1 : 0;
  session_ = std::make_unique<Session>(
      settings, GAME_DIR "/",
      SessionServices{*display_, window_->Sound(), window_->Music(), *window_, clock_});
  // Start can leave the session closed, which is raised here rather than run.
  session_->Start();
  if (session_->Closed()) throw std::runtime_error("the game did not start");
  session_->Show();
}

RunningGame::~RunningGame() {
  // The session goes first because it holds references to the display and window; the display
  // wraps the window's display, so the window goes last.
  session_.reset();
  display_.reset();
  window_.reset();
  SDL_Quit();
}

void RunningGame::Play(const std::function<void()>& script) {
  // Without a window manager nothing may give the window the focus: the event a window system
  // sends when it does is pushed here.
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  std::thread player([&] {
    script();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  });
  // Run returns once the script's SDL_QUIT, or the game itself, ends the loop; join must follow
  // because the thread captures script by reference.
  session_->Run();
  ended_ = true;
  player.join();
}

Instant RunningGame::PushMove(int32_t x, int32_t y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.windowID = window_->Display().WindowId();
  event.motion.x = x;
  event.motion.y = y;
  // Taken just before the push, so the measured latency includes the time in SDL's queue.
  const Instant at = Now();
  SDL_PushEvent(&event);
  return at;
}

Instant RunningGame::PushButton(uint8_t sdlButton, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.windowID = window_->Display().WindowId();
  event.button.button = sdlButton;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = 1;
  const Instant at = Now();
  SDL_PushEvent(&event);
  return at;
}

void RunningGame::PushWindowEvent(uint8_t what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  event.window.windowID = window_->Display().WindowId();
  SDL_PushEvent(&event);
}

std::string RunningGame::VideoDriver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr ? driver : "none";
}

std::string RunningGame::Renderer() const {
  SDL_RendererInfo info{};
  SDL_Renderer* renderer = SDL_GetRenderer(SDL_GetWindowFromID(window_->Display().WindowId()));
  if (renderer == nullptr || SDL_GetRendererInfo(renderer, &info) != 0) return "none";
  return info.name;
}

BusyCores::BusyCores(int threads) {
  for (int i = 0; i < threads; ++i) {
    threads_.emplace_back([this] {
      uint64_t spin = 0;
      while (!stop_.load(std::memory_order_relaxed)) spin = spin * 6364136223846793005u + 1;
      volatile uint64_t sink = spin;
      (void)sink;
    });
  }
}

BusyCores::~BusyCores() {
  // Setting stop_ before joining is needed, or each thread would spin forever and join would
  // block.
  stop_ = true;
  for (std::thread& t : threads_) t.join();
}

}  // namespace cirrolux::bench
