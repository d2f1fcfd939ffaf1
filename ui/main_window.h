#pragma once
// The game's main window on SDL2: it owns the SDL objects (the display with its window, the sound
// device, the music player, the splash) and turns SDL's events into the game's window events for
// the session, which runs everything else.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/clock.h"
#include "platform/sdl/music_player.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/window.h"
#include "ui/splash_window.h"

namespace cirrolux {

// The window caption: the game's name and engine, then our credit line.
std::string MainWindowCaption();

class MainWindow final : public Window {
 public:
  // Makes the window (hidden until the display opens), the sound device (closed) and the music
  // player, which takes the module `music` prepared. Raises "MppSdk.Dll Initialization Failed!"
  // when the music library is unusable. SDL's video must be initialised; `clock` is the one the
  // session's deadlines are on.
  MainWindow(std::shared_ptr<const MusicLibrary> musicLibrary, Clock& clock,
             std::unique_ptr<PreparedModule> music = nullptr);

  SdlDisplay& Display() { return display_; }
  SdlSound& Sound() { return sound_; }
  SdlMusicPlayer& Music() { return music_; }

  std::optional<WindowEvent> PollEvent() override;
  void WaitForEvent(TimePoint deadline) override;
  void ShowSplash() override;
  void CloseSplash() override;
  bool HasFocus() const override;
  void HidePointer() override;
  void ShowError(const std::string& message) override;
  // A new file in the working folder, whole or not at all (new_file.h).
  bool AddFile(const std::string& name, std::span<const uint8_t> bytes) override;

  // The window must be drawn again: the last finished frame is shown once more.
  void Repaint();

 private:
  // The game's event for an SDL event, or nothing for one the window handles itself or ignores.
  std::optional<WindowEvent> Translate(const SDL_Event& event);

  Clock& clock_;
  SdlDisplay display_;
  SdlSound sound_;
  SdlMusicPlayer music_;
  std::unique_ptr<SplashWindow> splash_;
  RightButtonState rightButton_;
};

}  // namespace cirrolux
