#pragma once
// Frames composed from the finished pictures in the game's own layer order: the play field with
// its parallax bands, recoil shake, digits and panels, and the title screen. Used to judge the art
// as a player sees it, and to paint what lies behind the title's lettering.
#include <array>
#include <vector>

#include "tools/art/picture.h"

namespace cirrolux::art {

struct Flyer {
  int worldX = 0;  // the picture's left edge in the world
  int y = 0;       // the picture's top edge on the screen
  int frame = 0;
};

struct SceneState {
  int scrollX = 0;  // -800..0
  int shakeY = 0;   // 0 or 7
  bool altSky = false;
  bool intro = false;
  int titleOffset = 0;
  bool paused = false, gameOver = false, help = false;
  int ammo = 6;
  int score = 0;
  int timeLeft = 180;
  int mouseX = 400, mouseY = 300;
  bool showFlyers = true;     // targets and bonus craft
  bool showHud = true;        // shells, digits and cursor
  bool showLandmarks = true;  // village, windmill, poplars and farm
  std::array<int, 9> cloudX{};
  std::array<Flyer, 6> targets{};
  Flyer bonus{};
  bool bonusFalling = false;
  std::array<std::array<int, 2>, 5> puffs{};  // DX, DY
};

// A demonstration state: clouds, birds and the airship spread over the world.
SceneState DemoState(int scrollX);

Picture DrawFrame(const std::vector<Picture>& items, const SceneState& state);

}  // namespace cirrolux::art
