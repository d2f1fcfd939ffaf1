#pragma once
// One running game: its state, its dice and its settings, as the rules see them.
#include "game/random.h"
#include "game/settings.h"
#include "game/state.h"

namespace cirrolux {

struct Game {
  GameState State{};
  RandomGenerator Rng{};
  cirrolux::Settings Settings = DefaultSettings();
};

}  // namespace cirrolux
