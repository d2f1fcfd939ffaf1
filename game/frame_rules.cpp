#include "game/frame_rules.h"

#include "game/path.h"
#include "game/world.h"

namespace cirrolux {

namespace {
using world::kLastColumn;
using world::kLeftEnd;
using world::kRightEnd;
constexpr int32_t kEdgeStep = 4;
constexpr int32_t kDragStep = 10;
constexpr uint8_t kShake = 7;

// Edge scrolling (4 px at the first or last column) or drag scrolling (10 px towards the side the
// mouse has moved to), clamped to -800..0, then the recoil shake. One fixed step per call.
void ScrollAndShake(GameState& state) {
  if (!state.Dragging) {
    if (state.MouseX == kLastColumn && state.ScrollX > kRightEnd) state.ScrollX -= kEdgeStep;
    if (state.MouseX == 0 && state.ScrollX < kLeftEnd) state.ScrollX += kEdgeStep;
  } else {
    if (state.MouseX > state.DragX && state.ScrollX > kRightEnd) state.ScrollX -= kDragStep;
    if (state.MouseX < state.DragX && state.ScrollX < kLeftEnd) state.ScrollX += kDragStep;
  }
  if (state.ScrollX > kLeftEnd) state.ScrollX = kLeftEnd;
  if (state.ScrollX < kRightEnd) state.ScrollX = kRightEnd;
  state.ShakeY = state.Recoil ? kShake : 0;
}

// A bonus craft that has dropped more than 200 px starts over far to the left of the world.
void EndBonusFall(GameState& state) {
  if (!state.BonusFalling || state.BonusDrop <= world::kBonusFallEnd) return;
  state.BonusDrop = 0;
  state.BonusFalling = false;
  state.BonusDegrees = world::kBonusRestartAfterFall;
  TakeBonusAngle(state);
}

// A target that has dropped more than 400 px starts over at the beginning of its path.
void EndTargetFalls(GameState& state) {
  for (Target& target : state.Targets) {
    if (!target.Falling || target.Drop <= world::kTargetFallEnd) continue;
    target.Falling = false;
    target.Drop = 0;
    target.Degrees = world::kPathStart;
    TakeAngle(target);
  }
}

}  // namespace

void BeforeFrame(GameState& state) {
  if (state.Intro) return;
  if (!state.Paused && !state.HelpShown && !state.GameOver) ScrollAndShake(state);
  EndBonusFall(state);
}

void AfterFrame(GameState& state) {
  if (!state.Intro) EndTargetFalls(state);
}

}  // namespace cirrolux
