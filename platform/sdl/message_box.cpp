#include "platform/sdl/message_box.h"

#include <SDL.h>

#include <cstdio>

#include "platform/sdl/termination.h"

namespace cirrolux {

void ShowMessage(const std::string& caption, const std::string& text, MessageIcon icon) {
  // SDL has no icon-less box; an informational box is the plainest it offers.
  const Uint32 flags =
      icon == MessageIcon::Error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
  // Once the game has been asked to end, no box holds it up (termination.h); where none can be
  // shown, and where a box was taken away by that request, the message goes to stderr.
  int shown = -1;
  if (!TerminationRequested()) {
    const MessageBoxUp up;
    shown = SDL_ShowSimpleMessageBox(flags, caption.c_str(), text.c_str(), nullptr);
  }
  if (shown != 0) {
    std::fprintf(stderr, "%s\n%s\n", caption.c_str(), text.c_str());
    std::fflush(stderr);
  }
}

}  // namespace cirrolux
