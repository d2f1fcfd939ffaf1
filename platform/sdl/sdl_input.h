#pragma once
// SDL input events as the game's handlers want them.
#include <SDL.h>

#include <optional>

#include "platform/input_events.h"

namespace cirrolux {

// The virtual-key code of an SDL key, with the Alt state and the repeat flag. Every key gives an
// event; one that has no code gives code 0, which no command uses.
KeyEvent TranslateKey(const SDL_KeyboardEvent& event);
std::optional<MouseButton> TranslateButton(uint8_t sdlButton);

// The right button's state as of each event, followed through the events in the order they are
// read. SDL's own button state already counts every event it has queued, so a left and a right
// release read in one batch would both find the right button up, and the left release would end
// a drag that the right button still holds.
class RightButtonState {
 public:
  // Takes in one event: a press or release of the right button, or a move, which carries the
  // buttons held at that moment (a press made outside the window shows first there).
  void Follow(const SDL_Event& event);
  // Whether the right button is held as of the last event followed.
  bool Held() const { return held_; }

 private:
  bool held_ = false;
};

}  // namespace cirrolux
