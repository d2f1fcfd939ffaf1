#include "platform/sdl/window_class.h"

#include <cstdlib>

namespace cirrolux {

void NameWindowClass(const char* applicationId) {
  // X11's WM_CLASS and Wayland's app id: SDL 2 takes them from the environment when its video
  // starts. A class the player's environment sets stands.
  ::setenv("SDL_VIDEO_X11_WMCLASS", applicationId, 0);
  ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", applicationId, 0);
}

}  // namespace cirrolux
