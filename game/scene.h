#pragma once
// Dealing a fresh scene and starting a new game.
#include <cstddef>
#include <cstdint>

#include "game/game.h"
#include "game/host.h"

namespace cirrolux {

// A target's speed in degrees a tick, drawn for its class: 3..9 for the far (even) targets, 5..18
// for the near (odd) ones.
uint8_t NewTargetSpeed(RandomGenerator& rng, size_t index);

// Reseeds the generator from the time of day, puts the view at the left end of the world and deals
// new clouds and targets. Leaves each target's Frame, Angle and Sine as they were: the next motion
// step recomputes them. Touches nothing else.
void GenerateScene(Game& game, GameHost& host);

// A new scene, the full time from the settings, no score, the view at the left end and a full
// magazine. No mode flag and no timer changes.
void NewGame(Game& game, GameHost& host);

}  // namespace cirrolux
