#pragma once
// The game's main loop, free of SDL: it owns the game and its three timers, runs the start-up of
// the main window (splash with the loading of the lists, the settings, the first scene), hands the
// window's events to the input rules, ticks the timers on their schedule and draws the frames while
// the window has the focus. It reaches the display, the sound, the music and the desktop only
// through their interfaces, and takes its time from an injected clock.
#include <cstdint>
#include <exception>
#include <optional>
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
  // The monotonic time of the loop and the time of day of new scenes.
  Clock& Time;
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
  // first scene and the time: the start-up passes, run until the game is ready to be shown. A
  // list that cannot be loaded is reported and ends the game with exit code 1; a close request
  // during the splash ends it with 0. Either way the session is closed afterwards, and the main
  // window is never shown.
  void Start();
  // Shows the main window, opening the display in the chosen mode, and reads whether it has the
  // focus: frames are drawn only while it does.
  void Show();
  // One pass of the loop. While the game starts, one step of the start-up: the splash is shown,
  // then the lists load, then each pass of the splash's wait handles a close request and the due
  // timers; once started, the main window is shown. Then pending events, due timers, and a frame
  // when one is due, or a sleep until the next event, tick or frame. A host that calls one pass
  // per display refresh (and so never waits) drives the whole game with this alone. False once
  // the session has closed.
  bool RunOnePass();
  // Pending events and due timers without a frame: for a host that draws frames at its own beat
  // and must keep the timers on their schedule between frames, or without any. Nothing before the
  // lists are loaded. False once the session has closed.
  bool RunEventsAndTimers();
  // Passes until the session closes.
  void Run();
  // Stops and releases the music; the loop ends. Safe to repeat.
  void Close();

  // The next moment a timer is due; nothing when none can tick.
  std::optional<TimePoint> NextTick() const;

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
  // Where the start-up is: each step is one pass.
  enum class Phase : uint8_t { Splash, Loading, SplashWait, Started, Shown };

  // One step of the start-up, waiting at its end while the splash must stay.
  void StartupStep();
  void LoadLists();
  // The splash's wait: a close request ends it, the timers tick; true once the splash has been up
  // long enough.
  bool SplashWaitDone();
  // The rest of the window's creation, once the splash has gone.
  void FinishStart();
  // Hides the pointer and sets the display's full-screen option, for its next opening.
  void EnterDisplayMode(bool fullScreen);
  void OnSoundOpened();
  void OnDisplayClosing();

  void HandleEventsAndTimers();
  void Dispatch(const WindowEvent& event);
  void TickDueTimers();
  // Runs one frame; whether it was presented.
  bool RunFrameOrReport();
  // The timers' grid is whole milliseconds: a moment counts for the millisecond it falls in.
  TimePointMs TimerNow() { return std::chrono::floor<std::chrono::milliseconds>(clock_.Now()); }
  // Stops and releases the music, before the display or the sound device closes.
  void StopMusic();
  // Shows what went wrong in the message box; the game goes on.
  void ReportError(const std::exception& error);
  void ReportCurrentError();

  DisplayDevice& display_;
  SoundDevice& sound_;
  MusicPlayer& music_;
  Window& desktop_;
  Clock& clock_;
  std::string dataFolder_;

  Game game_;
  Timer recoil_;
  Timer motion_;
  Timer countdown_;
  FramePacer pacer_;
  Phase phase_ = Phase::Splash;
  TimePoint splashEnd_{};
  bool focused_ = false;
  bool closed_ = false;
  int exitCode_ = 0;
};

}  // namespace cirrolux
