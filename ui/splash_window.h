#pragma once
// The splash: a small borderless window with the game's picture, shown while the lists load.
#include <SDL.h>

#include <cstdint>
#include <memory>

namespace cirrolux {

class SplashWindow {
 public:
  // Shows the 300 x 200 splash picture centred on the screen with a raised outer and a lowered
  // inner frame. Where no window can be made the splash is simply not seen.
  SplashWindow();
  ~SplashWindow();
  SplashWindow(const SplashWindow&) = delete;
  SplashWindow& operator=(const SplashWindow&) = delete;

  // Draws the picture and its frames again, as after being uncovered.
  void Paint();
  uint32_t WindowId() const;

 private:
  struct WindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
  };
  struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
  };
  std::unique_ptr<SDL_Window, WindowDeleter> window_;
  std::unique_ptr<SDL_Surface, SurfaceDeleter> picture_;
};

}  // namespace cirrolux
