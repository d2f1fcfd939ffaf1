#include "render/play_field.h"

#include <cstdint>

#include "platform/catalogue.h"
#include "render/positions.h"

namespace cirrolux {

namespace {

// How fast a scenery layer slides: with the world, or faster by ScrollX div 6, 3 or 2 (integer
// division truncating toward zero), the nearer the faster.
enum class Slide { World, BySixth, ByThird, ByHalf };

struct SceneryLayer {
  int Image;
  int32_t X;  // world x of the first copy
  int32_t Y;  // before the recoil shake
  Slide Parallax;
  int Copies;  // set 400 px apart
};

using enum Slide;

// The layer tables are laid out by hand, as tables.
// clang-format off
// Far scenery, in front of the clouds, the bonus craft and the far targets, behind the near ones.
constexpr SceneryLayer kWorldScenery[] = {
    // image                  x     y    parallax copies
    {image::SceneryWest,      0,    0,   World,   1},
    {image::SceneryHills,     65,   0,   World,   1},
    {image::SceneryEast,      1349, 0,   World,   1},
    {image::SceneryMiddle,    300,  -20, World,   1},
    {image::SceneryEastHill,  1000, -20, World,   1},
};

// Near scenery, in front of every target.
constexpr SceneryLayer kNearScenery[] = {
    // image                  x     y    parallax copies
    {image::GroundBand,       -30,  340, World,   1},
    {image::GroundBand,       800,  340, World,   1},
    {image::GroundBand,       50,   380, BySixth, 1},
    {image::GroundBand,       1200, 380, BySixth, 1},
    {image::SceneryFarEast,   1350, 0,   World,   1},
    {image::GroundBand,       0,    440, ByThird, 1},
    {image::GroundBand,       800,  440, ByThird, 1},
    {image::NearScenery,      0,    0,   ByHalf,  1},
    {image::Bushes,           200,  500, ByHalf,  5},
    {image::Bushes,           -10,  500, ByHalf,  5},
};
// clang-format on

constexpr int32_t kCopySpacing = 400;

int32_t SlideOffset(int32_t scrollX, Slide slide) {
  switch (slide) {
    case World: return scrollX;
    case BySixth: return scrollX + scrollX / 6;
    case ByThird: return scrollX + scrollX / 3;
    case ByHalf: return scrollX + scrollX / 2;
  }
  return scrollX;
}

// Scenery layers all take part in the recoil shake.
void DrawScenery(const SceneryLayer& layer, const GameState& state, Display& display) {
  const int32_t offset = SlideOffset(state.ScrollX, layer.Parallax);
  for (int k = 0; k < layer.Copies; ++k) {
    display.DrawPattern(layer.Image, kCopySpacing * k + layer.X + offset, layer.Y - state.ShakeY,
                        0);
  }
}

// Targets 0, 2, 4 are the far class, 1, 3, 5 the near one.
void DrawTargets(const GameState& state, Display& display, size_t first, int image) {
  for (size_t i = first; i < state.Targets.size(); i += 2) {
    const Target& target = state.Targets[i];
    display.DrawPattern(image, TargetX(target, state.ScrollX), TargetY(target), target.Frame);
  }
}

// The five smoke puffs trailing behind and below the falling bonus craft.
void DrawSmokePuffs(const GameState& state, Display& display) {
  const int32_t x = BonusX(state);
  const int32_t y = BonusY(state);
  for (const Puff& puff : state.Puffs) {
    display.DrawPattern(image::SmokePuff, x - 10 - puff.DX, y + puff.DY, 0);
  }
}

}  // namespace

void DrawSky(const GameState& state, Display& display) {
  const int tile = state.AltSky ? image::AltSky : image::Sky;
  for (int32_t i = 0; i < 8; ++i) display.DrawPattern(tile, 100 * i, 0, 0);
}

void DrawClouds(const GameState& state, Display& display) {
  for (size_t i = 0; i < state.Clouds.size(); ++i) {
    const bool even = i % 2 == 0;
    display.DrawPattern(even ? image::CloudEven : image::CloudOdd,
                        state.Clouds[i].X + state.ScrollX, (even ? 40 : 15) - state.ShakeY, 0);
  }
}

void DrawFlyingLayers(const GameState& state, Display& display) {
  display.DrawPattern(image::BonusCraft, BonusX(state), BonusY(state), 0);
  if (state.BonusFalling) DrawSmokePuffs(state, display);
  DrawTargets(state, display, 0, image::FarTarget);
  for (const SceneryLayer& layer : kWorldScenery) DrawScenery(layer, state, display);
  DrawTargets(state, display, 1, image::NearTarget);
}

void DrawNearScenery(const GameState& state, Display& display) {
  for (const SceneryLayer& layer : kNearScenery) DrawScenery(layer, state, display);
}

}  // namespace cirrolux
