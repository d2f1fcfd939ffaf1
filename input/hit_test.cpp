#include "input/hit_test.h"

namespace cirrolux {

namespace {

// Truncation toward zero. Where a constant is added before or after it matters for negative
// fractions, and each edge below keeps its own form.
int32_t Trunc(double x) { return static_cast<int32_t>(x); }

bool Holds(int32_t x, int32_t y, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return left <= x && x <= right && top <= y && y <= bottom;
}

}  // namespace

bool MouseBox(const GameState& state, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return Holds(state.MouseX, state.MouseY, left, top, right, bottom);
}

bool IsInRect(const GameState& state, uint8_t index) {
  return IsInRect(state, index, state.MouseX, state.MouseY);
}

bool IsInRect(const GameState& state, uint8_t index, int32_t x, int32_t y) {
  const Target& t = state.Targets[index];
  const double a = static_cast<double>(t.XScale) * t.Angle;
  const double b = static_cast<double>(t.YScale) * t.Sine;
  const int32_t left = Trunc(a + 20) + state.ScrollX;
  if (index % 2 == 0) {
    // The small far target.
    return Holds(x, y, left, Trunc(b + 30), Trunc(a + 70) + state.ScrollX, Trunc(b) + 60);
  }
  // The large near target.
  return Holds(x, y, left, Trunc(b + 40), Trunc(a + 115) + state.ScrollX, Trunc(b) + 80);
}

bool InBonusBox(const GameState& state) { return InBonusBox(state, state.MouseX, state.MouseY); }

bool InBonusBox(const GameState& state, int32_t x, int32_t y) {
  const int32_t left = Trunc(state.BonusAngle * 80) + state.ScrollX;
  const int32_t top = 30 - Trunc(state.BonusSine * 10);
  return Holds(x, y, left, top, left + 144, top + 55);
}

}  // namespace cirrolux
