#pragma once
// The game's main loop, free of SDL: it owns the game and its three timers, runs the start-up of
// the main window (splash with the loading of the lists, the settings, the first scene), hands the
// window's events to the input rules, ticks the timers on their schedule and draws the frames while
// the window has the focus. It reaches the display, the sound, the music and the desktop only
// through their interfaces, and takes its time from an injected clock.
#include <cstdint>
#include <exception>
#include <string>

#include "game/game.h"
#include "game/host.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/music.h"
#include "platform/sound.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "session/frame_pacer.h"

namespace cirrolux {

// The files the session reads from its data folder: the two lists, then the music.
inline constexpr const char* kImageListFile = "data.dxg";
inline constexpr const char* kWaveListFile = "data.dxw";
inline constexpr const char* kMusicFile = "music.xm";

// The services the session runs the game on.
struct SessionServices {
  DisplayDevice& Display;
  SoundDevice& Sound;
  MusicPlayer& Music;
  Window& Desktop;
  cirrolux::Clock& Clock;
};

class Session final : public GameHost {
 public:
  // Makes the timers as the window starts them (the recoil timer stopped, motion and clock
  // running), then opens the sound device, which loads the music and starts it. `dataFolder` is
  // where the lists and the music are read from, ending in a path separator.
  Session(const Settings& settings, std::string dataFolder, SessionServices services);
  // The music stops, then the display and the sound device close.
  ~Session() override;
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // The splash with the loading of the lists, then the timer intervals, the display mode, the
  // first scene and the time. A list that cannot be loaded is reported and ends the game with
  // exit code 1; a close request during the splash ends it with 0. Either way the session is
  // closed afterwards, and the main window is never shown.
  void Start();
  // Shows the main window, opening the display in the chosen mode, and takes its focus.
  void Show();
  // One pass of the loop: pending events, due timers, then a frame when one is due, or a sleep
  // until the next event, tick or frame. False once the session has closed.
  bool RunOnePass();
  // Passes until the session closes.
  void Run();
  // Stops and releases the music; the loop ends. Safe to repeat.
  void Close();

  bool Closed() const { return closed_; }
  // 0 after a normal end, 1 after an error that ended the game.
  int ExitCode() const { return exitCode_; }
  const Game& CurrentGame() const { return game_; }
  const Timer& TimerOf(GameTimer timer) const;

  // What the rules ask of the window.
  void PlayWave(int index) override;
  void SetTimerEnabled(GameTimer timer, bool enabled) override;
  void SaveScreen() override;
  // Alt+Enter: the display and the sound close, the mode changes, both open again and the music
  // starts over. When the new mode cannot be made the sound still comes back, and the error goes
  // on to the key's caller, which shows it and skips the rest of that key-down.
  void ToggleDisplayMode() override;
  void CloseMainWindow() override;
  void SetPointer(int32_t x, int32_t y) override;
  uint32_t MillisecondsOfDay() override;

 private:
  void LoadLists();
  void WaitOutSplash(uint64_t delayNs);
  // Hides the pointer and sets the display's full-screen option, for its next opening.
  void EnterDisplayMode(bool fullScreen);
  void OnSoundOpened();
  void OnDisplayClosing();

  void Dispatch(const WindowEvent& event);
  void TickDueTimers();
  // Runs one frame; whether it was presented.
  bool DrawFrame();
  // The next moment a timer is due, in the clock's nanoseconds; UINT64_MAX when none can tick.
  uint64_t NextTickNs() const;
  uint64_t NowMs() { return clock_.NowNs() / 1'000'000u; }
  // Shows what went wrong in the message box; the game goes on.
  void ReportError(const std::exception& error);
  void ReportCurrentError();

  DisplayDevice& display_;
  SoundDevice& sound_;
  MusicPlayer& music_;
  Window& desktop_;
  cirrolux::Clock& clock_;
  std::string dataFolder_;

  Game game_;
  Timer recoil_;
  Timer motion_;
  Timer gameClock_;
  FramePacer pacer_;
  bool focused_ = false;
  bool closed_ = false;
  int exitCode_ = 0;
};

}  // namespace cirrolux
