/*
 * Shows a borderless, centred 300 x 200 window holding the compiled-in PNG, or a flat colour when
 * it cannot be decoded, inside a raised outer and a lowered inner bevel. Paint runs at
 * construction and again on each exposure; without a window, Paint does nothing and WindowId gives
 * 0.
 */
#include "ui/splash_window.h"

#include <SDL.h>
#include <SDL_image.h>

#include "ui/splash_picture.h"

namespace cirrolux {

namespace {

constexpr int kSplashWidth = 300;
constexpr int kSplashHeight = 200;
constexpr int kBorderWidth = 2;

// A one-pixel bevel around the rectangle: light on the top and left, dark on the bottom and
// right for a raised frame, the other way round for a lowered one.
void DrawBevel(SDL_Surface* surface, SDL_Rect r, bool raised) {
  const Uint32 light = SDL_MapRGB(surface->format, 0xF0, 0xF0, 0xF0);
  const Uint32 dark = SDL_MapRGB(surface->format, 0x50, 0x50, 0x50);
  const Uint32 topLeft = raised ? light : dark;
  const Uint32 bottomRight = raised ? dark : light;
  SDL_Rect top{r.x, r.y, r.w, 1};
  SDL_Rect left{r.x, r.y, 1, r.h};
  SDL_Rect bottom{r.x, r.y + r.h - 1, r.w, 1};
  SDL_Rect right{r.x + r.w - 1, r.y, 1, r.h};
  SDL_FillRect(surface, &top, topLeft);
  SDL_FillRect(surface, &left, topLeft);
  SDL_FillRect(surface, &bottom, bottomRight);
  SDL_FillRect(surface, &right, bottomRight);
}

}  // namespace

SplashWindow::SplashWindow() {
  const auto png = SplashPicturePng();
  // The final 1 lets IMG_Load_RW close the memory stream; a failed decode leaves picture_ null.
  picture_.reset(IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1));
  window_.reset(SDL_CreateWindow(
      "Cirrolux", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kSplashWidth, kSplashHeight,
      SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN | SDL_WINDOW_SKIP_TASKBAR));
  Paint();
}

SplashWindow::~SplashWindow() = default;

void SplashWindow::Paint() {
  if (!window_) return;
  SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
  if (surface == nullptr) return;
  if (picture_) {
    SDL_BlitSurface(picture_.get(), nullptr, surface, nullptr);
  } else {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0x60, 0x9C, 0xD8));
  }
  DrawBevel(surface, {0, 0, kSplashWidth, kSplashHeight}, true);
  // The inner bevel sits kBorderWidth in from the edge: {2, 2, 296, 196}.
  DrawBevel(surface,
            {kBorderWidth, kBorderWidth, kSplashWidth - 2 * kBorderWidth,
             kSplashHeight - 2 * kBorderWidth},
            false);
  // Drawing on the window surface shows nothing until this copies it to the screen.
  SDL_UpdateWindowSurface(window_.get());
}

uint32_t SplashWindow::WindowId() const { return window_ ? SDL_GetWindowID(window_.get()) : 0; }

}  // namespace cirrolux
