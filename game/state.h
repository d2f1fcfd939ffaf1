#pragma once
// The whole game state: one plain struct, owned by the session as part of its Game (game.h) and
// passed by reference to every rule. Widths are exact: byte and word counters wrap on addition,
// positions are signed 32-bit, path angles and sines are 64-bit floats.
#include <array>
#include <cstdint>

namespace cirrolux {

// Degrees to radians, the constant every path uses.
inline constexpr double kRadiansPerDegree = 0.017453292519943295769;

// One flying target. Even indices are the small far targets, odd indices the large near ones.
struct Target {
  double Angle;     // Degrees x pi/180 as of the last motion step, radians
  double Sine;      // sin(Angle)
  int32_t Degrees;  // path parameter, degrees
  uint8_t Speed;    // degrees added per motion tick
  uint8_t Frame;    // animation pattern 0..7
  bool Falling;     // hit and dropping out of the sky
  int32_t Drop;     // fall distance, px, added to y; 0 unless Falling
  uint8_t XScale;   // horizontal pixels per radian of Angle
  uint8_t YScale;   // height of the vertical swing, px
};

struct Cloud {
  int32_t X;      // world x, px
  uint8_t Speed;  // px per motion tick
};

// Offset of one smoke puff from the falling bonus craft.
struct Puff {
  uint8_t DX;
  uint8_t DY;
};

struct GameState {
  int32_t ScrollX = 0;  // view offset into the 1600-px world: screen x = world x + ScrollX
  uint8_t ShakeY = 0;   // recoil shake, 0 or 7 px
  uint16_t Score = 0;
  uint8_t Ammo = 6;
  uint8_t TimeLeft = 0;
  int32_t MouseX = 0;  // aim point, display pixels
  int32_t MouseY = 0;
  int32_t DragX = 0;  // aim point when the right button went down
  int32_t DragY = 0;
  bool Dragging = false;
  bool Recoil = false;
  bool Intro = true;  // title screen
  bool Paused = false;
  bool HelpShown = false;
  bool GameOver = false;
  bool AltSky = false;
  int32_t TitleOffset = 0;  // title scroller, drawn at y = 423 - TitleOffset
  bool TitleBack = false;   // the scroller is on its way back down
  uint8_t AmbientTick = 0;
  int32_t BonusDegrees = 0;  // path parameter of the bonus craft, degrees
  double BonusAngle = 0.0;
  double BonusSine = 0.0;
  bool BonusFalling = false;
  uint8_t BonusDrop = 0;
  std::array<Cloud, 9> Clouds{};
  std::array<Target, 6> Targets{};
  std::array<Puff, 5> Puffs{};
};

}  // namespace cirrolux
