#include "game/scene.h"

#include "game/world.h"

namespace cirrolux {

uint8_t NewTargetSpeed(RandomGenerator& rng, size_t index) {
  // Far (even) targets fly slower than near (odd) ones.
  return static_cast<uint8_t>(index % 2 == 0 ? 3 + rng.Random(7) : 5 + rng.Random(14));
}

void GenerateScene(Game& game, GameHost& host) {
  game.Rng.Seed(host.MillisecondsOfDay());
  GameState& s = game.State;
  RandomGenerator& rng = game.Rng;
  s.ScrollX = world::kLeftEnd;
  // The draws happen in a fixed order (per cloud: speed, position; per target: speed, YScale,
  // XScale, Degrees), so one seed always deals the same scene.
  for (Cloud& cloud : s.Clouds) {
    cloud.Speed = static_cast<uint8_t>(1 + rng.Random(8));
    cloud.X = static_cast<int32_t>(rng.Random(world::kCloudDealWidth));
  }
  for (size_t i = 0; i < s.Targets.size(); ++i) {
    Target& t = s.Targets[i];
    t.Speed = NewTargetSpeed(rng, i);
    t.YScale = static_cast<uint8_t>(20 + rng.Random(15));
    t.XScale = static_cast<uint8_t>(30 + rng.Random(15));
    t.Falling = false;
    t.Drop = 0;
    t.Degrees = static_cast<int32_t>(rng.Random(world::kTargetDealDegrees));
  }
}

void NewGame(Game& game, GameHost& host) {
  GenerateScene(game, host);
  GameState& s = game.State;
  s.TimeLeft = game.Settings.GameTime;
  s.Score = 0;
  s.ScrollX = world::kLeftEnd;
  s.Ammo = 6;
}

}  // namespace cirrolux
