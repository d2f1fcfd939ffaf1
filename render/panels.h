#pragma once
// The ready-made panels of the pause, the game's end and the help, drawn over the title or the
// play field.
#include "game/state.h"
#include "platform/display.h"

namespace cirrolux {

// The pause, game-over and help panels, each when its flag is set, in that order.
void DrawPanels(const GameState& state, Display& display);

}  // namespace cirrolux
