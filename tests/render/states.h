#pragma once
// Game states for the frame tests, and the whole state as text, so that a test can say "nothing
// else changed" in one comparison and a failure shows the field that did.
#include <cstdio>
#include <string>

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

inline std::string Describe(const GameState& s) {
  char line[256];
  std::string text;
  auto add = [&](int n) { text.append(line, static_cast<size_t>(n)); };
  add(std::snprintf(line, sizeof line,
                    "ScrollX=%d ShakeY=%d Score=%d Ammo=%d TimeLeft=%d Mouse=%d,%d Drag=%d,%d "
                    "Dragging=%d Recoil=%d Intro=%d Paused=%d Help=%d GameOver=%d AltSky=%d\n",
                    s.ScrollX, s.ShakeY, s.Score, s.Ammo, s.TimeLeft, s.MouseX, s.MouseY, s.DragX,
                    s.DragY, s.Dragging, s.Recoil, s.Intro, s.Paused, s.HelpShown, s.GameOver,
                    s.AltSky));
  add(std::snprintf(line, sizeof line, "Title=%d,%d Ambient=%d Bonus=%d,%.17g,%.17g,%d,%d\n",
                    s.TitleOffset, s.TitleBack, s.AmbientTick, s.BonusDegrees, s.BonusAngle,
                    s.BonusSine, s.BonusFalling, s.BonusDrop));
  for (const Target& t : s.Targets) {
    add(std::snprintf(line, sizeof line, "Target %.17g,%.17g,%d,%d,%d,%d,%d,%d,%d\n", t.Angle,
                      t.Sine, t.Degrees, t.Speed, t.Frame, t.Falling, t.Drop, t.XScale, t.YScale));
  }
  for (const Cloud& c : s.Clouds) {
    add(std::snprintf(line, sizeof line, "Cloud %d,%d\n", c.X, c.Speed));
  }
  for (const Puff& p : s.Puffs) add(std::snprintf(line, sizeof line, "Puff %d,%d\n", p.DX, p.DY));
  return text;
}

}  // namespace cirrolux::test
