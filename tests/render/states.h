#pragma once
// Game states for the frame tests. Comparing whole states is tests/support/state_diff.h's.
#include "game/state.h"

namespace cirrolux::test {

// A play frame with the view in the middle of the world and the mouse away from the edges. Every
// target sits where truncation toward zero and rounding down would place it differently.
inline GameState PlayState() {
  GameState s;
  s.Intro = false;
  s.ScrollX = -400;
  s.MouseX = 400;
  s.MouseY = 300;
  s.Score = 407;
  s.TimeLeft = 35;
  s.Ammo = 2;
  for (int i = 0; i < 9; ++i) s.Clouds[i] = {150 * i - 50, 3};
  s.BonusDegrees = 120;
  s.BonusAngle = 2.0;
  s.BonusSine = -0.25;
  //           Angle               Sine                Deg   Spd Frm Fall   Drop XSc YSc
  s.Targets[0] = {-5.235987755982989, 0.8660254037844386, -292, 8, 3, false, 0, 40, 20};
  s.Targets[1] = {10.0, -0.9, 580, 6, 7, false, 0, 30, 34};
  s.Targets[2] = {20.5, -0.03, 1180, 5, 0, true, 12, 44, 20};
  s.Targets[3] = {15.25, 0.5, 880, 9, 5, true, 22, 35, 25};
  s.Targets[4] = {3.3, 0.99, 190, 4, 1, false, 0, 31, 21};
  s.Targets[5] = {30.1, -0.2, 1730, 12, 6, false, 0, 43, 33};
  return s;
}

}  // namespace cirrolux::test
