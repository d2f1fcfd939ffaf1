#include "ui/form1.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <exception>

#include "app/credit.h"
#include "game/clock.h"
#include "game/motion.h"
#include "game/scene.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "platform/errors.h"
#include "platform/sdl/message_box.h"
#include "platform/sdl/paths.h"
#include "platform/sdl/sdl_input.h"
#include "render/frame.h"
#include "render/screenshot.h"
#include "ui/splash_screen.h"

namespace cirrolux {

namespace {

// What the window's components start with before the settings replace them.
constexpr uint32_t kFormRecoilInterval = 50;
constexpr uint32_t kFormMotionInterval = 40;
constexpr uint32_t kClockInterval = 1000;
constexpr uint32_t kSplashDelayMs = 2000;

}  // namespace

std::string MainWindowCaption() {
  return std::string("Cirrolux (Vardek's Game Engine 2.0), ") + kCreditLine;
}

TForm1::TForm1(const TConfig& config, std::shared_ptr<const MusicLibrary> musicLibrary,
               std::function<uint64_t()> clock)
    : clock_(std::move(clock)), exeFolder_(ExecutableFolder()) {
  game_.Config = config;
  const uint64_t now = clock_();

  // The components, in their order; the display starts with the full-screen option set.
  dxDraw_ = std::make_unique<SdlDisplay>(MainWindowCaption());
  dxDraw_->SetFullScreenOption(true);
  dxDraw_->SetFinalizeHandler([this] { DXDrawFinalize(); });
  timer1_ = Timer(kFormRecoilInterval, false, now);
  dxSound1_ = std::make_unique<SdlSound>();
  dxSound1_->SetInitializeHandler([this] { DXSound1Initialize(); });
  timer2_ = Timer(kFormMotionInterval, true, now);
  timer3_ = Timer(kClockInterval, true, now);
  sxModPlayer1_ = std::make_unique<MusicPlayer>(std::move(musicLibrary));

  // Once all are made they finish loading: the sound device starts by itself, and with it the music.
  dxSound1_->OpenSound();

  try {
    FormCreate();
  } catch (const GameError& error) {
    // Without its lists the game cannot run: the window reports why, and the game ends.
    ReportError(error);
    closed_ = true;
    exitCode_ = 1;
  }
}

TForm1::~TForm1() {
  // The music goes before the sound device, whichever way the window ends; then the window goes,
  // closing the display and the sound device.
  FormClose();
  dxDraw_->CloseDisplay();
  dxSound1_->CloseSound();
}

void TForm1::FormCreate() {
  SplashScreen::Run(
      kSplashDelayMs, [this] { AHMSplashScreen1Run(); },
      [this] {
        // Pending messages: the timers tick (in title mode), input is not for the hidden window.
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        TickDueTimers();
      },
      [this] {
        uint64_t due = UINT64_MAX;
        for (const Timer* timer : {&timer1_, &timer2_, &timer3_}) {
          if (auto next = timer->NextDue()) due = std::min(due, *next);
        }
        return due;
      },
      clock_);

  const uint64_t now = clock_();
  timer1_.SetInterval(game_.Config.RecoilInterval, now);
  timer2_.SetInterval(game_.Config.MotionInterval, now);
  if (!IsSet(game_.Config.FullScreen)) EnterWindowedMode();
  GenerateScene(game_, *this);
  SDL_ShowCursor(SDL_DISABLE);
  game_.State.TimeLeft = game_.Config.GameTime;
}

void TForm1::AHMSplashScreen1Run() {
  dxDraw_->LoadImageList(exeFolder_ + "data.dxg");
  dxSound1_->LoadWaveList(exeFolder_ + "data.dxw");
}

void TForm1::DXSound1Initialize() {
  dxSound1_->SetPrimaryFormat(game_.Config.SampleRate);
  sxModPlayer1_->SetFilename(exeFolder_ + "music.xm");
  sxModPlayer1_->LoadModule();
  if (IsSet(game_.Config.MusicOn)) sxModPlayer1_->PlayModule(true);
  // Read by the device only when it opens next: the opening in progress stays shared.
  dxSound1_->SetExclusive(IsSet(game_.Config.ExclusiveSound));
}

void TForm1::DXDrawFinalize() {
  sxModPlayer1_->StopModule();
  sxModPlayer1_->UnloadModule();
}

void TForm1::FormClose() {
  sxModPlayer1_->StopModule();
  sxModPlayer1_->UnloadModule();
}

void TForm1::FormPaint() { dxDraw_->PresentFrame(); }

void TForm1::Show() {
  active_ = true;
  try {
    dxDraw_->OpenDisplay();
  } catch (const DisplayModeError& error) {
    // The display stays closed until Alt+Enter opens it in the window.
    ReportError(error);
  }
}

void TForm1::EnterWindowedMode() {
  SDL_ShowCursor(SDL_DISABLE);
  dxDraw_->SetFullScreenOption(false);
}

void TForm1::EnterFullScreenMode() {
  SDL_ShowCursor(SDL_DISABLE);
  dxDraw_->SetFullScreenOption(true);
}

void TForm1::ToggleDisplayMode() {
  dxDraw_->CloseDisplay();  // its finalize event stops and releases the music
  dxSound1_->CloseSound();
  if (dxDraw_->FullScreenOption()) {
    EnterWindowedMode();
  } else {
    EnterFullScreenMode();
  }
  try {
    dxDraw_->OpenDisplay();
  } catch (const DisplayModeError& error) {
    // A full screen that cannot be made leaves the display closed, but the sound comes back and
    // the key goes on with its other steps.
    dxSound1_->OpenSound();
    ReportError(error);
    return;
  }
  dxSound1_->OpenSound();  // reloads the music and starts it again
}

void TForm1::PlayWave(int index) { dxSound1_->PlayWave(index); }

void TForm1::SetTimerEnabled(GameTimer timer, bool enabled) {
  const uint64_t now = clock_();
  switch (timer) {
    case GameTimer::Timer1: timer1_.SetEnabled(enabled, now); break;
    case GameTimer::Timer2: timer2_.SetEnabled(enabled, now); break;
    case GameTimer::Timer3: timer3_.SetEnabled(enabled, now); break;
  }
}

void TForm1::SaveScreen() { cirrolux::SaveScreen(*dxDraw_, *dxSound1_); }

void TForm1::CloseMainWindow() {
  if (closed_) return;
  FormClose();
  closed_ = true;
}


void TForm1::SetPointer(int32_t x, int32_t y) { dxDraw_->WarpPointer(x, y); }

uint32_t TForm1::MillisecondsOfDay() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  return static_cast<uint32_t>(((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 1000 + ms);
}

void TForm1::ReportError(const std::exception& error) {
  ShowMessage(kApplicationTitle, error.what(), MessageIcon::Error);
}

void TForm1::TickDueTimers() {
  // Each due timer ticks once per pass; a handler may stop or start the others.
  const uint64_t now = clock_();
  try {
    if (timer1_.Poll(now)) Timer1Timer(game_.State, *this);
    if (timer2_.Poll(now)) Timer2Timer(game_);
    if (timer3_.Poll(now)) Timer3Timer(game_, *this);
  } catch (const GameError& error) {
    ReportError(error);
  }
}

void TForm1::DXTimer1Timer() {
  try {
    cirrolux::DXTimer1Timer(game_.State, *dxDraw_);
  } catch (const ListIndexError& error) {
    // A damaged image list fails the same way on every frame: say it once and end.
    ShowMessage(kApplicationTitle, error.what(), MessageIcon::Error);
    CloseMainWindow();
    exitCode_ = 1;
  }
}

void TForm1::HandleEvent(const SDL_Event& event) {
  GameState& state = game_.State;
  try {
    switch (event.type) {
      case SDL_QUIT:
        CloseMainWindow();
        break;
      case SDL_WINDOWEVENT:
        if (event.window.windowID != dxDraw_->WindowId()) break;
        switch (event.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED: active_ = true; break;
          case SDL_WINDOWEVENT_FOCUS_LOST: active_ = false; break;
          case SDL_WINDOWEVENT_EXPOSED: FormPaint(); break;
          case SDL_WINDOWEVENT_CLOSE: CloseMainWindow(); break;
          default: break;
        }
        break;
      case SDL_KEYDOWN:
        if (auto key = TranslateKey(event.key)) FormKeyDown(game_, *this, *key);
        break;
      case SDL_MOUSEMOTION: {
        int32_t x = 0, y = 0;
        dxDraw_->WindowToSurface(event.motion.x, event.motion.y, x, y);
        DXDrawMouseMove(state, x, y);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
        if (auto button = TranslateButton(event.button.button)) DXDrawMouseDown(state, *this, *button);
        break;
      case SDL_MOUSEBUTTONUP:
        if (TranslateButton(event.button.button)) DXDrawMouseUp(state, *this, RightButtonHeld(event.button));
        break;
      default:
        break;
    }
  } catch (const GameError& error) {
    ReportError(error);
  }
}

bool TForm1::RunOnePass() {
  SDL_Event event;
  while (!closed_ && SDL_PollEvent(&event)) HandleEvent(event);
  if (closed_) return false;
  TickDueTimers();
  if (closed_) return false;

  const bool drawing = active_ && dxDraw_->IsOpen();
  const uint64_t now = clock_();
  if (drawing && now >= nextFrameAt_) {
    DXTimer1Timer();
    // Where the present does not wait for the vertical blank, pace the frames to the screen.
    nextFrameAt_ = dxDraw_->PresentWaits() ? 0 : now + 1000u / static_cast<uint32_t>(std::max(1, dxDraw_->RefreshRate()));
    return !closed_;
  }
  WaitForWork(drawing);
  return !closed_;
}

void TForm1::WaitForWork(bool drawFrames) {
  uint64_t due = drawFrames ? nextFrameAt_ : UINT64_MAX;
  for (const Timer* timer : {&timer1_, &timer2_, &timer3_}) {
    if (auto next = timer->NextDue()) due = std::min(due, *next);
  }
  const uint64_t now = clock_();
  const int timeout = due == UINT64_MAX ? 1000 : static_cast<int>(std::min<uint64_t>(due > now ? due - now : 0, 1000));
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, timeout)) HandleEvent(event);
}

void TForm1::Run() {
  while (RunOnePass()) {
  }
}

}  // namespace cirrolux
