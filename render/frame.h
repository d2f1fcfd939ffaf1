#pragma once
// One frame's picture: the title screen, or the play field with the magazine, score and time,
// then the panels and the cursor. Drawing only reads the state; presenting is the caller's.
#include "game/state.h"
#include "platform/display.h"

namespace cirrolux {

// Composes the frame on the display's back surface. An image index missing from the list raises
// ListIndexError and leaves the frame unfinished.
void DrawFrame(const GameState& state, Display& display);

}  // namespace cirrolux
