#pragma once
// Where the moving objects stand on screen. Each expression is formed in floating point and
// truncated once toward zero, so a falling target's drop is added before the truncation.
#include <cstdint>

#include "game/state.h"

namespace cirrolux {

inline int32_t TargetX(const Target& target, int32_t scrollX) {
  return static_cast<int32_t>(static_cast<double>(target.XScale) * target.Angle) + scrollX;
}

inline int32_t TargetY(const Target& target) {
  return static_cast<int32_t>(static_cast<double>(target.YScale) * target.Sine +
                              static_cast<double>(target.Drop)) +
         20;
}

inline int32_t BonusX(const GameState& state) {
  return static_cast<int32_t>(state.BonusAngle * 80) + state.ScrollX;
}

inline int32_t BonusY(const GameState& state) {
  return 20 - static_cast<int32_t>(state.BonusSine * 10) + state.BonusDrop;
}

}  // namespace cirrolux
