#pragma once
// A game state in the middle of play with a distinct value in every field, so that a test can tell
// what a rule changed from what it left alone.
#include "game/state.h"

namespace cirrolux::test {

inline GameState BusyState() {
  GameState s;
  s.ScrollX = -432;
  s.ShakeY = 7;
  s.Score = 1234;
  s.Ammo = 2;
  s.TimeLeft = 77;
  s.MouseX = 321;
  s.MouseY = 123;
  s.DragX = 300;
  s.DragY = 200;
  s.Dragging = true;
  s.Recoil = true;
  s.Intro = false;
  s.AltSky = true;
  s.TitleOffset = 230;
  s.TitleBack = true;
  s.AmbientTick = 2;
  s.BonusDegrees = 1500;
  s.BonusAngle = 26.1;
  s.BonusSine = 0.25;
  s.BonusFalling = true;
  s.BonusDrop = 45;
  for (size_t i = 0; i < s.Clouds.size(); ++i) s.Clouds[i] = {static_cast<int32_t>(1250 + i), 9};
  for (size_t i = 0; i < s.Targets.size(); ++i) {
    Target& t = s.Targets[i];
    t.Angle = 40.0 + static_cast<double>(i);
    t.Sine = -0.5;
    t.Degrees = 2000 + static_cast<int32_t>(i);
    t.Speed = 99;
    t.Frame = 5;
    t.Falling = true;
    t.Drop = 120;
    t.XScale = 99;
    t.YScale = 99;
  }
  for (size_t i = 0; i < s.Puffs.size(); ++i) s.Puffs[i] = {static_cast<uint8_t>(40 + i), 8};
  return s;
}

}  // namespace cirrolux::test
