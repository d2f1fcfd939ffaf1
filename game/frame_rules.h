#pragma once
// The three pieces of game logic that run with the frame rather than with the motion timer:
// scrolling follows the drawn frames, and a fall ends only once its end has been seen.
#include "game/state.h"

namespace cirrolux {

// Edge scrolling (4 px at the first or last column) or drag scrolling (10 px towards the side the
// mouse has moved to), clamped to -800..0, then the recoil shake. One fixed step per call.
void ScrollAndShake(GameState& state);

// A bonus craft that has dropped more than 200 px starts over far to the left of the world.
void EndBonusFall(GameState& state);

// A target that has dropped more than 400 px starts over at the beginning of its path.
void EndTargetFalls(GameState& state);

}  // namespace cirrolux
