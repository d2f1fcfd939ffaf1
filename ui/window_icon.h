#pragma once
// The game's icon on its window, for task bars and window switchers that do not look the window's
// class up in the desktop entries (on X11 SDL puts it into _NET_WM_ICON).
#include <SDL.h>

namespace cirrolux {

// Gives the window the game's icon. An icon that cannot be decoded leaves the window as it is:
// the window manager's own icon is no fault worth a player's attention.
void SetWindowIcon(SDL_Window* window);

}  // namespace cirrolux
