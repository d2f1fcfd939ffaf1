#pragma once
// The main window: it owns every component of the game, ties the timers, the frame and the input
// to the game's handlers, and carries the game through its life: splash and loading, the title,
// play, the switches between full screen and window, and the end.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/setup.h"
#include "game/game.h"
#include "game/host.h"
#include "platform/sdl/music_player.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/timer.h"

namespace cirrolux {

// The window caption: the game's name and engine, then our credit line.
std::string MainWindowCaption();

class TForm1 final : public GameHost {
 public:
  // Creates the components in their order and lets them load: Timer2 and Timer3 start ticking and
  // the sound device opens, which starts the music. Then runs FormCreate: the splash screen with
  // the loading of the lists, the timer intervals, the display mode, the first scene, the hidden
  // pointer and the time. An unusable music library raises; a list that cannot be loaded is
  // reported here and leaves the window closed with exit code 1.
  TForm1(const TConfig& config, std::shared_ptr<const MusicLibrary> musicLibrary,
         std::function<uint64_t()> clock);
  ~TForm1() override;
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // Shows the window, which opens the display in the chosen mode.
  void Show();
  // One pass of the message loop: pending events, due timers, then a frame while the window has
  // focus. Returns false once the window has closed.
  bool RunOnePass();
  // Runs the message loop until the window closes.
  void Run();
  bool Closed() const { return closed_; }
  // 0 after a normal close, 1 after an error that ended the game.
  int ExitCode() const { return exitCode_; }

  Game& CurrentGame() { return game_; }
  SdlDisplay& DXDraw() { return *dxDraw_; }
  SdlSound& DXSound1() { return *dxSound1_; }

  // What the rules ask of the window.
  void PlayWave(int index) override;
  void SetTimerEnabled(GameTimer timer, bool enabled) override;
  void SaveScreen() override;
  void ToggleDisplayMode() override;
  void CloseMainWindow() override;
  void SetPointer(int32_t x, int32_t y) override;
  uint32_t MillisecondsOfDay() override;

  // The Alt+Enter procedures.
  void EnterWindowedMode();
  void EnterFullScreenMode();

 private:
  void FormCreate();
  void AHMSplashScreen1Run();
  void DXSound1Initialize();
  void DXDrawFinalize();
  void FormClose();
  void FormPaint();
  void DXTimer1Timer();

  void HandleEvent(const SDL_Event& event);
  void TickDueTimers();
  // Reports an error that escaped an event handler; the game goes on.
  void ReportError(const std::exception& error);
  // Waits for the next event or the next due timer or frame, whichever comes first.
  void WaitForWork(bool drawFrames);

  std::function<uint64_t()> clock_;
  Game game_;
  std::string exeFolder_;

  // The components, in the order in which the window creates them.
  std::unique_ptr<SdlDisplay> dxDraw_;
  Timer timer1_;
  std::unique_ptr<SdlSound> dxSound1_;
  Timer timer2_;
  Timer timer3_;
  std::unique_ptr<MusicPlayer> sxModPlayer1_;

  bool active_ = false;
  bool closed_ = false;
  uint64_t nextFrameAt_ = 0;
  int exitCode_ = 0;
};

}  // namespace cirrolux
