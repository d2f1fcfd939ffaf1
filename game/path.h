#pragma once
// The paths of the targets and the bonus craft: beside its parameter in degrees, each keeps the
// angle in radians and its sine, from which the frame places it and the shot tests its box.
#include "game/state.h"

namespace cirrolux {

// Angle := Degrees x pi/180 and Sine := sin(Angle), from the degrees as they stand now.
void TakeAngle(Target& target);
// The same for the bonus craft: BonusAngle and BonusSine from BonusDegrees.
void TakeBonusAngle(GameState& state);

}  // namespace cirrolux
