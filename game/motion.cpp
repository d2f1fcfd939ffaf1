#include "game/motion.h"

#include <cmath>

namespace cirrolux {

namespace {

// The title scroller bounces between 0..466: up in steps of 2, a tick's rest at each turn.
void MoveTitleScroller(GameState& s) {
  if (!s.TitleBack) {
    if (s.TitleOffset < 465) {
      s.TitleOffset += 2;
    } else {
      s.TitleBack = true;
    }
  } else {
    if (s.TitleOffset > 2) {
      s.TitleOffset -= 2;
    } else {
      s.TitleBack = false;
    }
  }
}

void Animate(Target& t) { t.Frame = t.Frame < 7 ? static_cast<uint8_t>(t.Frame + 1) : 0; }

void TakeAngle(Target& t) {
  t.Angle = static_cast<double>(t.Degrees) * kRadiansPerDegree;
  t.Sine = std::sin(t.Angle);
}

// The title's targets loop over the visible part of the path and keep their speeds.
void MoveTitleTargets(GameState& s) {
  for (Target& t : s.Targets) {
    Animate(t);
    TakeAngle(t);
    if (t.Degrees < 1300) {
      t.Degrees += t.Speed;
    } else {
      t.Degrees = -300;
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
    if (cloud.X < 1600) {
      cloud.X += cloud.Speed;
    } else {
      cloud.X = -200;
    }
  }
  if (s.BonusFalling) s.BonusDrop = static_cast<uint8_t>(s.BonusDrop + 5);
  s.BonusAngle = static_cast<double>(s.BonusDegrees) * kRadiansPerDegree;
  s.BonusSine = std::sin(s.BonusAngle);
  if (s.BonusDegrees < 3100) {
    s.BonusDegrees += 8;
  } else {
    s.BonusDegrees = -300;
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
    if (t.Degrees < 3100) {
      t.Degrees += t.Speed;
    } else {
      // Back with a new speed: near the right end of the path while the view is at the left end
      // of the world, else from the left, so that it is seen coming in either way.
      t.Speed = static_cast<uint8_t>(even ? 3 + rng.Random(7) : 5 + rng.Random(14));
      if (s.ScrollX > -100) {
        t.Degrees = 1550;
      } else {
        t.Degrees = static_cast<int32_t>(rng.Random(600)) - 300;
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
