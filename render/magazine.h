#pragma once
// The magazine at the bottom right of the play field: one shell sprite for each round left.
#include "game/state.h"
#include "platform/display.h"

namespace cirrolux {

// One shell per round, 18 px apart and right-aligned, so that the last one stands at x 762.
void DrawMagazine(const GameState& state, Display& display);

}  // namespace cirrolux
