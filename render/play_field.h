#pragma once
// The play field, back to front, in four runs: the sky, the clouds, the flyers with the world
// scenery, and the near scenery.
#include "game/state.h"
#include "platform/display.h"

namespace cirrolux {

// The sky, fixed to the screen; the field is not cleared first, the eight tiles cover it.
void DrawSky(const GameState& state, Display& display);

// The nine drifting clouds, lifted by the recoil shake like the scenery.
void DrawClouds(const GameState& state, Display& display);

// The bonus craft with its trail of smoke puffs while it falls, the far targets, the world scenery
// and the near targets in front of it.
void DrawFlyingLayers(const GameState& state, Display& display);

// The ground bands and the near scenery, sliding faster than the world, in front of every target.
void DrawNearScenery(const GameState& state, Display& display);

}  // namespace cirrolux
