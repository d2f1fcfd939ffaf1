/*
 * Turns a path parameter in degrees into radians and its sine, and caches both in the target's or
 * the bonus craft's fields.
 */
#include "game/path.h"

#include <cmath>

namespace cirrolux {

namespace {

void AngleAndSine(int32_t degrees, double& angle, double& sine) {
  angle = static_cast<double>(degrees) * kRadiansPerDegree;
  sine = std::sin(angle);
}

}  // namespace

void TakeAngle(Target& target) { AngleAndSine(target.Degrees, target.Angle, target.Sine); }

void TakeBonusAngle(GameState& state) {
  AngleAndSine(state.BonusDegrees, state.BonusAngle, state.BonusSine);
}

}  // namespace cirrolux
