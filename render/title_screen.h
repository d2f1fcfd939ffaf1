#pragma once
// The title screen, drawn instead of the play field until the title is left.
#include "game/state.h"
#include "platform/display.h"

namespace cirrolux {

// Clears the surface, draws the scroller under the title picture and four of the six targets.
void DrawTitleScreen(const GameState& state, Display& display);

}  // namespace cirrolux
