#include "input/hit_test.h"

namespace cirrolux {

namespace {

// Truncation toward zero. Where a constant is added before or after it matters for negative
// fractions, and each edge below keeps its own form.
int32_t Trunc(double x) { return static_cast<int32_t>(x); }

}  // namespace

bool Contains(const HitBox& box, int32_t x, int32_t y) {
  return box.Left <= x && x <= box.Right && box.Top <= y && y <= box.Bottom;
}

HitBox TargetHitBox(const GameState& state, size_t index) {
  const Target& t = state.Targets[index];
  const double a = static_cast<double>(t.XScale) * t.Angle;
  const double b = static_cast<double>(t.YScale) * t.Sine;
  const int32_t left = Trunc(a + 20) + state.ScrollX;
  if (index % 2 == 0) {
    // The small far target.
    return {left, Trunc(b + 30), Trunc(a + 70) + state.ScrollX, Trunc(b) + 60};
  }
  // The large near target.
  return {left, Trunc(b + 40), Trunc(a + 115) + state.ScrollX, Trunc(b) + 80};
}

HitBox BonusHitBox(const GameState& state) {
  const int32_t left = Trunc(state.BonusAngle * 80) + state.ScrollX;
  const int32_t top = 30 - Trunc(state.BonusSine * 10);
  return {left, top, left + 144, top + 55};
}

}  // namespace cirrolux
