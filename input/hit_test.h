#pragma once
// Hit boxes of the targets and the bonus craft, worked out afresh from their path state at the
// moment of the shot, and the one question asked of them: does the point lie inside?
#include <cstddef>
#include <cstdint>

#include "game/state.h"

namespace cirrolux {

// A box in display pixels. Every edge belongs to it.
struct HitBox {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;

  bool operator==(const HitBox&) const = default;
};

// True when Left <= x <= Right and Top <= y <= Bottom.
bool Contains(const HitBox& box, int32_t x, int32_t y);

// The box of target `index` (0 to 5): the far targets' for an even index, the near targets' for an
// odd one. It follows the target's path and ignores its fall.
HitBox TargetHitBox(const GameState& state, size_t index);

// The box of the bonus craft, whether it flies or falls.
HitBox BonusHitBox(const GameState& state);

}  // namespace cirrolux
