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
// Whether the right button is held after a button event: the event tells for the right button
// itself, SDL's button state for the others.
bool RightButtonHeld(const SDL_MouseButtonEvent& event);

}  // namespace cirrolux
