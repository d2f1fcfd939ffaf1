#include "game/scene.h"

namespace cirrolux {

void GenerateScene(Game& game, GameHost& host) {
  game.Rng.Seed(host.MillisecondsOfDay());
  GameState& s = game.State;
  RandomGenerator& rng = game.Rng;
  s.ScrollX = 0;
  // The draws happen in a fixed order (per cloud: speed, position; per target: speed, YScale,
  // XScale, Degrees), so one seed always deals the same scene.
  for (Cloud& cloud : s.Clouds) {
    cloud.Speed = static_cast<uint8_t>(1 + rng.Random(8));
    cloud.X = static_cast<int32_t>(rng.Random(1200));
  }
  for (size_t i = 0; i < s.Targets.size(); ++i) {
    Target& t = s.Targets[i];
    // Far (even) targets fly slower than near (odd) ones.
    t.Speed = static_cast<uint8_t>(i % 2 == 0 ? 3 + rng.Random(7) : 5 + rng.Random(14));
    t.YScale = static_cast<uint8_t>(20 + rng.Random(15));
    t.XScale = static_cast<uint8_t>(30 + rng.Random(15));
    t.Falling = false;
    t.Drop = 0;
    t.Degrees = static_cast<int32_t>(rng.Random(1600));
  }
}

void NewGame(Game& game, GameHost& host) {
  GenerateScene(game, host);
  GameState& s = game.State;
  s.TimeLeft = game.Settings.GameTime;
  s.Score = 0;
  s.ScrollX = 0;
  s.Ammo = 6;
}

}  // namespace cirrolux
