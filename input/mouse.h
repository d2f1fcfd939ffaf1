#pragma once
// The mouse is the gun: the left button fires, the right one reloads and, held, drags the view.
#include <cstdint>

#include "game/host.h"
#include "game/state.h"
#include "platform/input_events.h"

namespace cirrolux {

// Records the aim point, in every mode.
void OnMouseMove(GameState& state, int32_t x, int32_t y);

// Ignored while paused or after the game has ended; otherwise leaves the help or the title, or
// fires (left) or starts a drag and reloads (right). A shot aims at the recorded aim point, or at
// the crosshair's drag point during a drag.
void OnMouseDown(GameState& state, GameHost& host, MouseButton button);

// A release with the right button up ends a drag: the aim point and the pointer go back to the
// drag point, where the crosshair stood.
void OnMouseUp(GameState& state, GameHost& host, bool rightButtonHeld);

}  // namespace cirrolux
