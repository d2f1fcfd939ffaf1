#pragma once
// Hit boxes of the targets and the bonus craft, worked out afresh from their path state at the
// moment of the shot. Every edge belongs to its box.
#include <cstdint>

#include "game/state.h"

namespace cirrolux {

// True when left <= MouseX <= right and top <= MouseY <= bottom.
bool MouseBox(const GameState& state, int32_t left, int32_t top, int32_t right, int32_t bottom);

// Whether the aim point (MouseX, MouseY), or the given point, lies in target `index`'s box. The
// box follows the target's path and ignores its fall.
bool IsInRect(const GameState& state, uint8_t index);
bool IsInRect(const GameState& state, uint8_t index, int32_t x, int32_t y);

// The same for the bonus craft, whether it flies or falls.
bool InBonusBox(const GameState& state);
bool InBonusBox(const GameState& state, int32_t x, int32_t y);

}  // namespace cirrolux
