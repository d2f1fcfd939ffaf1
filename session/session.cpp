#include "session/session.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "game/countdown.h"
#include "game/motion.h"
#include "game/scene.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "platform/errors.h"
#include "render/screenshot.h"
#include "session/run_frame.h"

namespace cirrolux {

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// What the window's timers start with before the settings replace them.
constexpr milliseconds kInitialRecoilInterval{50};
constexpr milliseconds kInitialMotionInterval{40};
constexpr milliseconds kCountdownInterval = seconds(1);
// The splash stays up this long after the lists have loaded.
constexpr seconds kSplashDelay{2};
// With nothing due, the loop still looks round once a second.
constexpr seconds kLongestSleep{1};

}  // namespace

Session::Session(const Settings& settings, std::string dataFolder, SessionServices services)
    : display_(services.Display),
      sound_(services.Sound),
      music_(services.Music),
      desktop_(services.Desktop),
      clock_(services.Time),
      dataFolder_(std::move(dataFolder)) {
  game_.Settings = settings;
  const TimePointMs now = TimerNow();
  recoil_ = Timer(kInitialRecoilInterval, false, now);
  motion_ = Timer(kInitialMotionInterval, true, now);
  countdown_ = Timer(kCountdownInterval, true, now);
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
      splashEnd_ = clock_.Now() + kSplashDelay;
      phase_ = Phase::SplashWait;
      return;
    case Phase::SplashWait:
      if (!SplashWaitDone()) {
        desktop_.WaitForEvent(std::min(splashEnd_, NextTick().value_or(TimePoint::max())));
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
  return clock_.Now() >= splashEnd_;
}

void Session::FinishStart() {
  const TimePointMs now = TimerNow();
  recoil_.SetInterval(milliseconds(game_.Settings.RecoilInterval), now);
  motion_.SetInterval(milliseconds(game_.Settings.MotionInterval), now);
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
    const TimePoint now = clock_.Now();
    if (pacer_.Due(now)) {
      const bool presented = RunFrameOrReport();
      const TimePoint presentedAt = clock_.Now();
      // The present may have waited for the screen: the timers due meanwhile tick now.
      TickDueTimers();
      // A present that waited returned at a refresh: the next frame starts shortly before the
      // next one, from the input that came meanwhile. Anything else, including a frame that
      // could not be presented, keeps to the pacer's grid.
      const std::chrono::nanoseconds period = display_.RefreshPeriod();
      if (presented && display_.PresentWaits()) {
        pacer_.Refreshed(now, presentedAt, period);
      } else {
        pacer_.Started(now, period);
      }
      return !closed_;
    }
  }
  if (closed_) return false;
  TimePoint wake = clock_.Now() + kLongestSleep;
  if (const std::optional<TimePoint> tick = NextTick()) wake = std::min(wake, *tick);
  if (drawing) wake = std::min(wake, pacer_.Next());
  desktop_.WaitForEvent(wake);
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
  StopMusic();
  closed_ = true;
}

void Session::StopMusic() {
  music_.StopModule();
  music_.UnloadModule();
}

const Timer& Session::TimerOf(GameTimer timer) const {
  switch (timer) {
    case GameTimer::Recoil: return recoil_;
    case GameTimer::Motion: return motion_;
    case GameTimer::Countdown: break;
  }
  return countdown_;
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
  // Set at the end of each opening, so it could only govern the next one; our devices are always
  // shared, store it and never read it.
  sound_.SetExclusive(IsSet(game_.Settings.ExclusiveSound));
}

void Session::OnDisplayClosing() { StopMusic(); }

void Session::PlayWave(int index) { sound_.PlayWave(index); }

void Session::SetTimerEnabled(GameTimer timer, bool enabled) {
  const TimePointMs now = TimerNow();
  switch (timer) {
    case GameTimer::Recoil: recoil_.SetEnabled(enabled, now); break;
    case GameTimer::Motion: motion_.SetEnabled(enabled, now); break;
    case GameTimer::Countdown: countdown_.SetEnabled(enabled, now); break;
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
      if (timer.Poll(TimerNow())) handler();
    } catch (...) {
      ReportCurrentError();
    }
  };
  tick(recoil_, [this] { EndRecoil(game_.State, *this); });
  tick(motion_, [this] { StepMotion(game_); });
  tick(countdown_, [this] { TickCountdown(game_, *this); });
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

std::optional<TimePoint> Session::NextTick() const {
  std::optional<TimePoint> due;
  for (const Timer* timer : {&recoil_, &motion_, &countdown_}) {
    if (const std::optional<TimePointMs> next = timer->NextDue()) {
      due = due ? std::min<TimePoint>(*due, *next) : *next;
    }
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
