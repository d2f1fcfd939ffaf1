#pragma once
// The motion step: one tick of the motion timer advances everything that moves.
#include "game/game.h"

namespace cirrolux {

// In the title only the title scroller and the targets move; in every other mode also the clouds,
// the bonus craft, the falls and the smoke, and targets that left the world come back. Angles and
// sines are taken from the path parameters before they advance, so what is drawn lags one tick.
void StepMotion(Game& game);

}  // namespace cirrolux
