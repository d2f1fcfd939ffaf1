/*
 * Decodes the compiled-in PNG and sets it as the window's icon; with a null window or a failed
 * decode, it only frees what was decoded.
 */
#include "ui/window_icon.h"

#include <SDL_image.h>

#include "ui/window_icon_picture.h"

namespace cirrolux {

void SetWindowIcon(SDL_Window* window) {
  const auto png = WindowIconPng();
  SDL_Surface* icon = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
  if (window == nullptr || icon == nullptr) {
    SDL_FreeSurface(icon);
    return;
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace cirrolux
