#pragma once
// Everything the game "writes": numbers as digit sprites, the magazine, the smoke of the falling
// bonus craft, the ready-made panels and the sprite cursor. None of it shakes with the recoil.
#include <cstdint>
#include <string>

#include "game/state.h"
#include "platform/display.h"

namespace cirrolux {

// Draws text as digit sprites 18 px apart, the first at (x, y). A character that is not a decimal
// digit draws nothing but keeps its place; at most 255 characters are drawn.
void WriteXY(Display& display, int32_t x, int32_t y, const std::string& text);

// The magazine: one shell per round left, right-aligned so that the last one stands at x 762.
void DrawAmmunition(const GameState& state, Display& display);

// The score at the top left and the seconds left at the top right.
void DrawScoreAndTime(const GameState& state, Display& display);

// The five smoke puffs trailing behind and below the falling bonus craft.
void DrawCloud(const GameState& state, Display& display);

// The pause, game-over and help panels, each when its flag is set, in that order.
void DrawOverlays(const GameState& state, Display& display);

// The sprite cursor, centred on the aim point; frozen at the drag origin while dragging.
void DrawCursor(const GameState& state, Display& display);

}  // namespace cirrolux
