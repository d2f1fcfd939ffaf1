#include "game/motion.h"

#include "game/path.h"
#include "game/scene.h"
#include "game/world.h"

namespace cirrolux {

namespace {

// The title scroller bounces between its ends, a tick's rest at each turn.
void MoveTitleScroller(GameState& s) {
  if (!s.TitleBack) {
    if (s.TitleOffset < world::kScrollerTurnHigh) {
      s.TitleOffset += world::kScrollerStep;
    } else {
      s.TitleBack = true;
    }
  } else {
    if (s.TitleOffset > world::kScrollerTurnLow) {
      s.TitleOffset -= world::kScrollerStep;
    } else {
      s.TitleBack = false;
    }
  }
}

void Animate(Target& t) { t.Frame = t.Frame < 7 ? static_cast<uint8_t>(t.Frame + 1) : 0; }

// The title's targets loop over the visible part of the path and keep their speeds.
void MoveTitleTargets(GameState& s) {
  for (Target& t : s.Targets) {
    Animate(t);
    TakeAngle(t);
    if (t.Degrees < world::kTitlePathEnd) {
      t.Degrees += t.Speed;
    } else {
      t.Degrees = world::kPathStart;
    }
  }
}

void MovePlay(Game& game) {
  GameState& s = game.State;
  RandomGenerator& rng = game.Rng;
  if (s.BonusFalling) {
    for (Puff& puff : s.Puffs) {
      puff.DX = static_cast<uint8_t>(rng.Random(50));
      puff.DY = static_cast<uint8_t>(rng.Random(10));
    }
  }
  for (Cloud& cloud : s.Clouds) {
    if (cloud.X < world::kWidth) {
      cloud.X += cloud.Speed;
    } else {
      cloud.X = world::kCloudRestartX;
    }
  }
  if (s.BonusFalling) s.BonusDrop = static_cast<uint8_t>(s.BonusDrop + 5);
  TakeBonusAngle(s);
  if (s.BonusDegrees < world::kPathEnd) {
    s.BonusDegrees += world::kBonusStep;
  } else {
    s.BonusDegrees = world::kPathStart;
  }
  for (size_t i = 0; i < s.Targets.size(); ++i) {
    Target& t = s.Targets[i];
    const bool even = i % 2 == 0;
    if (t.Falling) {
      // Wraps like the rest of the counters when no frame ends the fall for a very long time.
      t.Drop = static_cast<int32_t>(static_cast<uint32_t>(t.Drop) + (even ? 12u : 22u));
    }
    Animate(t);
    TakeAngle(t);
    if (t.Degrees < world::kPathEnd) {
      t.Degrees += t.Speed;
    } else {
      // Back with a new speed: near the right end of the path while the view is at the left end
      // of the world, else from the left, so that it is seen coming in either way.
      t.Speed = NewTargetSpeed(rng, i);
      if (s.ScrollX > world::kNearLeftEnd) {
        t.Degrees = world::kRespawnDegrees;
      } else {
        t.Degrees = static_cast<int32_t>(rng.Random(world::kRespawnSpread)) + world::kPathStart;
      }
    }
  }
}

}  // namespace

void StepMotion(Game& game) {
  GameState& s = game.State;
  MoveTitleScroller(s);
  if (s.Intro) {
    MoveTitleTargets(s);
  } else {
    MovePlay(game);
  }
}

}  // namespace cirrolux
