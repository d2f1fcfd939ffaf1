#pragma once
// Numbers as digit sprites: the game writes no text with fonts. The score and the seconds left are
// its only numbers on screen; like everything drawn over the play field, they never shake.
#include <cstdint>
#include <string>

#include "game/state.h"
#include "platform/display.h"

namespace cirrolux {

// Draws text as digit sprites 18 px apart, the first at (x, y). A character that is not a decimal
// digit draws nothing but keeps its place; at most 255 characters are drawn.
void WriteXY(Display& display, int32_t x, int32_t y, const std::string& text);

// The score at the top left and the seconds left at the top right.
void DrawScoreAndTime(const GameState& state, Display& display);

}  // namespace cirrolux
