#include "platform/sdl/message_box.h"

#include <SDL.h>

#include <cstdio>

namespace cirrolux {

void ShowMessage(const std::string& caption, const std::string& text, MessageIcon icon) {
  // SDL has no icon-less box; an informational box is the plainest it offers.
  const Uint32 flags = icon == MessageIcon::Error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
  if (SDL_ShowSimpleMessageBox(flags, caption.c_str(), text.c_str(), nullptr) != 0) {
    std::fprintf(stderr, "%s\n%s\n", caption.c_str(), text.c_str());
    std::fflush(stderr);
  }
}

}  // namespace cirrolux
