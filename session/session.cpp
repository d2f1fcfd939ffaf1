#include "session/session.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "game/clock.h"
#include "game/motion.h"
#include "game/scene.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "platform/errors.h"
#include "render/screenshot.h"
#include "session/run_frame.h"

namespace cirrolux {

namespace {

// What the window's timers start with before the settings replace them.
constexpr uint32_t kInitialRecoilInterval = 50;
constexpr uint32_t kInitialMotionInterval = 40;
constexpr uint32_t kClockInterval = 1000;
// The splash stays up this long after the lists have loaded.
constexpr uint64_t kSplashDelayNs = 2'000'000'000;
// With nothing due, the loop still looks round once a second.
constexpr uint64_t kLongestSleepNs = 1'000'000'000;
constexpr uint64_t kNsPerMs = 1'000'000;

}  // namespace

Session::Session(const Settings& settings, std::string dataFolder, SessionServices services)
    : display_(services.Display),
      sound_(services.Sound),
      music_(services.Music),
      desktop_(services.Desktop),
      clock_(services.Clock),
      dataFolder_(std::move(dataFolder)) {
  game_.Settings = settings;
  const uint64_t now = NowMs();
  recoil_ = Timer(kInitialRecoilInterval, false, now);
  motion_ = Timer(kInitialMotionInterval, true, now);
  gameClock_ = Timer(kClockInterval, true, now);
  display_.SetFullScreenOption(true);
  display_.SetClosingHandler([this] { OnDisplayClosing(); });
  sound_.SetOpenedHandler([this] { OnSoundOpened(); });
  // The sound device starts by itself, and with it the music.
  sound_.OpenSound();
}

Session::~Session() {
  Close();
  try {
    // Closing the display finds the music already stopped; then the sound device goes.
    display_.CloseDisplay();
    sound_.CloseSound();
  } catch (...) {
    // Nothing is left to save at the end; the services release what they hold by themselves.
  }
  display_.SetClosingHandler({});
  sound_.SetOpenedHandler({});
}

void Session::Start() {
  while (!closed_ && phase_ < Phase::Started) StartupStep();
}

void Session::StartupStep() {
  const auto fail = [this](const std::exception& error) {
    // Without its lists the game cannot run: the splash goes, the window says why, the game ends.
    desktop_.CloseSplash();
    ReportError(error);
    Close();
    exitCode_ = 1;
  };
  switch (phase_) {
    case Phase::Splash:
      // Shown in a pass of its own, so that a host that draws between passes shows it before the
      // lists load.
      try {
        desktop_.ShowSplash();
      } catch (const std::exception& error) {
        fail(error);
        return;
      }
      phase_ = Phase::Loading;
      return;
    case Phase::Loading: try { LoadLists();
      } catch (const std::exception& error) {
        fail(error);
        return;
      }
      splashEndNs_ = clock_.NowNs() + kSplashDelayNs;
      phase_ = Phase::SplashWait;
      return;
    case Phase::SplashWait:
      if (!SplashWaitDone()) {
        desktop_.WaitForEvent(std::min(splashEndNs_, NextTickNs()));
        return;
      }
      desktop_.CloseSplash();
      if (!closed_) FinishStart();  // closed during the splash: the main window is never shown
      return;
    case Phase::Started:
    case Phase::Shown: return;
  }
}

void Session::LoadLists() {
  display_.LoadImageList(dataFolder_ + kImageListFile);
  sound_.LoadWaveList(dataFolder_ + kWaveListFile);
}

bool Session::SplashWaitDone() {
  // The timers tick on the title meanwhile; the main window is not shown yet, so its input is
  // dropped, but a request to close ends the wait and the game.
  while (const std::optional<WindowEvent> event = desktop_.PollEvent()) {
    if (std::holds_alternative<CloseRequest>(*event)) Close();
  }
  if (closed_) return true;
  TickDueTimers();
  return clock_.NowNs() >= splashEndNs_;
}

void Session::FinishStart() {
  const uint64_t now = NowMs();
  recoil_.SetInterval(game_.Settings.RecoilInterval, now);
  motion_.SetInterval(game_.Settings.MotionInterval, now);
  if (!IsSet(game_.Settings.FullScreen)) EnterDisplayMode(false);
  GenerateScene(game_, *this);
  desktop_.HidePointer();
  game_.State.TimeLeft = game_.Settings.GameTime;
  phase_ = Phase::Started;
}

void Session::Show() {
  if (closed_) return;
  phase_ = Phase::Shown;
  try {
    display_.OpenDisplay();
  } catch (const DisplayModeError& error) {
    // The display stays closed until Alt+Enter opens it in the window.
    ReportError(error);
  }
  focused_ = desktop_.HasFocus();
}

bool Session::RunOnePass() {
  if (phase_ < Phase::Started) {
    if (!closed_) StartupStep();
    return !closed_;
  }
  if (phase_ == Phase::Started) Show();
  HandleEventsAndTimers();
  if (closed_) return false;

  const bool drawing = !closed_ && focused_ && display_.IsOpen();
  if (drawing) {
    const uint64_t now = clock_.NowNs();
    if (pacer_.Due(now)) {
      const bool presented = RunFrameOrReport();
      const uint64_t presentedAt = clock_.NowNs();
      // The present may have waited for the screen: the timers due meanwhile tick now.
      TickDueTimers();
      // A present that waited returned at a refresh: the next frame starts shortly before the
      // next one, from the input that came meanwhile. Anything else, including a frame that
      // could not be presented, keeps to the pacer's grid.
      const uint64_t period = display_.RefreshPeriodNs();
      if (presented && display_.PresentWaits()) {
        pacer_.Refreshed(now, presentedAt, period);
      } else {
        pacer_.Started(now, period);
      }
      return !closed_;
    }
  }
  if (closed_) return false;
  uint64_t wake = NextTickNs();
  if (drawing) wake = std::min(wake, pacer_.NextNs());
  desktop_.WaitForEvent(std::min(wake, clock_.NowNs() + kLongestSleepNs));
  return !closed_;
}

bool Session::RunEventsAndTimers() {
  if (phase_ == Phase::SplashWait) {
    if (!closed_) StartupStep();
  } else if (phase_ == Phase::Shown) {
    HandleEventsAndTimers();
  }
  return !closed_;
}

void Session::HandleEventsAndTimers() {
  while (!closed_) {
    const std::optional<WindowEvent> event = desktop_.PollEvent();
    if (!event) break;
    Dispatch(*event);
  }
  if (!closed_) TickDueTimers();
}

void Session::Run() {
  while (RunOnePass()) {
  }
}

void Session::Close() {
  if (closed_) return;
  music_.StopModule();
  music_.UnloadModule();
  closed_ = true;
}

const Timer& Session::TimerOf(GameTimer timer) const {
  switch (timer) {
    case GameTimer::Recoil: return recoil_;
    case GameTimer::Motion: return motion_;
    case GameTimer::Clock: break;
  }
  return gameClock_;
}

void Session::EnterDisplayMode(bool fullScreen) {
  desktop_.HidePointer();
  display_.SetFullScreenOption(fullScreen);
}

void Session::ToggleDisplayMode() {
  display_.CloseDisplay();  // its closing event stops and releases the music
  sound_.CloseSound();
  EnterDisplayMode(!display_.FullScreenOption());
  try {
    display_.OpenDisplay();
  } catch (const DisplayModeError&) {
    sound_.OpenSound();
    throw;
  }
  sound_.OpenSound();  // reloads the music and starts it again
}

void Session::OnSoundOpened() {
  sound_.SetPrimaryFormat(game_.Settings.SampleRate);
  music_.SetFilename(dataFolder_ + kMusicFile);
  music_.LoadModule();
  if (IsSet(game_.Settings.MusicOn)) music_.PlayModule(true);
  // Read by the device only when it opens next: the opening in progress stays shared.
  sound_.SetExclusive(IsSet(game_.Settings.ExclusiveSound));
}

void Session::OnDisplayClosing() {
  music_.StopModule();
  music_.UnloadModule();
}

void Session::PlayWave(int index) { sound_.PlayWave(index); }

void Session::SetTimerEnabled(GameTimer timer, bool enabled) {
  const uint64_t now = NowMs();
  switch (timer) {
    case GameTimer::Recoil: recoil_.SetEnabled(enabled, now); break;
    case GameTimer::Motion: motion_.SetEnabled(enabled, now); break;
    case GameTimer::Clock: gameClock_.SetEnabled(enabled, now); break;
  }
}

void Session::SaveScreen() { cirrolux::SaveScreen(display_, sound_, desktop_); }

void Session::CloseMainWindow() { Close(); }

void Session::SetPointer(int32_t x, int32_t y) { display_.WarpPointer(x, y); }

uint32_t Session::MillisecondsOfDay() { return clock_.MillisecondsOfDay(); }

void Session::Dispatch(const WindowEvent& event) {
  GameState& state = game_.State;
  try {
    std::visit(
        [&](const auto& e) {
          using E = std::decay_t<decltype(e)>;
          if constexpr (std::is_same_v<E, KeyEvent>) {
            OnKeyDown(game_, *this, e);
          } else if constexpr (std::is_same_v<E, MouseMove>) {
            OnMouseMove(state, e.X, e.Y);
          } else if constexpr (std::is_same_v<E, MouseDown>) {
            OnMouseDown(state, *this, e.Button);
          } else if constexpr (std::is_same_v<E, MouseUp>) {
            OnMouseUp(state, *this, e.RightHeld);
          } else if constexpr (std::is_same_v<E, CloseRequest>) {
            Close();
          } else {
            focused_ = e.Focused;
          }
        },
        event);
  } catch (...) {
    ReportCurrentError();
  }
}

void Session::TickDueTimers() {
  // Each due timer ticks once per pass, in this order; a handler may stop or start the others.
  const auto tick = [this](Timer& timer, auto handler) {
    try {
      if (timer.Poll(NowMs())) handler();
    } catch (...) {
      ReportCurrentError();
    }
  };
  tick(recoil_, [this] { EndRecoil(game_.State, *this); });
  tick(motion_, [this] { StepMotion(game_); });
  tick(gameClock_, [this] { TickClock(game_, *this); });
}

bool Session::RunFrameOrReport() {
  try {
    return RunFrame(game_.State, display_);
  } catch (const ListIndexError& error) {
    // A damaged image list fails the same way on every frame: say it once and end.
    ReportError(error);
    Close();
    exitCode_ = 1;
  } catch (...) {
    ReportCurrentError();
  }
  return false;
}

uint64_t Session::NextTickNs() const {
  uint64_t due = UINT64_MAX;
  for (const Timer* timer : {&recoil_, &motion_, &gameClock_}) {
    if (const std::optional<uint64_t> next = timer->NextDue())
      due = std::min(due, *next * kNsPerMs);
  }
  return due;
}

void Session::ReportError(const std::exception& error) { desktop_.ShowError(error.what()); }

void Session::ReportCurrentError() {
  try {
    throw;
  } catch (const std::exception& error) {
    ReportError(error);
  } catch (...) {
    desktop_.ShowError("Unknown error");
  }
}

}  // namespace cirrolux
