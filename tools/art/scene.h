#pragma once
// Frames composed from the finished pictures in the game's own layer order: the play field with
// its parallax bands, recoil shake, digits and panels, and the title screen. Used to judge the art
// as a player sees it, and to paint what lies behind the title's lettering.
#include <array>
#include <vector>

#include "tools/art/picture.h"

namespace cirrolux::art {

struct Flyer {
  int WorldX = 0;  // the picture's left edge in the world
  int Y = 0;       // the picture's top edge on the screen
  int Frame = 0;
};

struct SceneState {
  int ScrollX = 0;  // -800..0
  int ShakeY = 0;   // 0 or 7
  bool AltSky = false;
  bool Intro = false;
  int TitleOffset = 0;
  bool Paused = false, GameOver = false, Help = false;
  int Ammo = 6;
  int Score = 0;
  int TimeLeft = 180;
  int MouseX = 400, MouseY = 300;
  bool ShowFlyers = true;     // targets and bonus craft
  bool ShowHud = true;        // shells, digits and cursor
  bool ShowLandmarks = true;  // village, windmill, poplars and farm
  std::array<int, 9> CloudX{};
  std::array<Flyer, 6> Targets{};
  Flyer Bonus{};
  bool BonusFalling = false;
  std::array<std::array<int, 2>, 5> Puffs{};  // DX, DY
};

// A demonstration state: clouds, birds and the airship spread over the world.
SceneState DemoState(int scrollX);

Picture DrawFrame(const std::vector<Picture>& items, const SceneState& state);

}  // namespace cirrolux::art
