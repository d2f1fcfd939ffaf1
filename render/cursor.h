#pragma once
// The game's own cursor, the last sprite of every frame: the system pointer is hidden over the
// display.
#include "game/state.h"
#include "platform/display.h"

namespace cirrolux {

// The cursor sprite, centred on the aim point; frozen at the drag origin while dragging.
void DrawCursor(const GameState& state, Display& display);

}  // namespace cirrolux
