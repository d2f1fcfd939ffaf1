#pragma once
// The rules that run with the drawn frames rather than with the motion timer: the view scrolls one
// step per frame, and a fall ends only once its end has been seen. The frame calls BeforeFrame,
// draws, then calls AfterFrame; the title frames change nothing.
#include "game/state.h"

namespace cirrolux {

// In a play frame: the scroll and the shake while no panel is up (a panel freezes the view, and
// the shake stays as it was when the panel came up), then the end of the bonus craft's fall, so
// that the frame that ends it already shows its new start.
void BeforeFrame(GameState& state);

// In a play frame: the ends of the targets' falls, after the frame has shown each fallen target
// once more where it fell.
void AfterFrame(GameState& state);

// Edge scrolling (4 px at the first or last column) or drag scrolling (10 px towards the side the
// mouse has moved to), clamped to -800..0, then the recoil shake. One fixed step per call.
void ScrollAndShake(GameState& state);

// A bonus craft that has dropped more than 200 px starts over far to the left of the world.
void EndBonusFall(GameState& state);

// A target that has dropped more than 400 px starts over at the beginning of its path.
void EndTargetFalls(GameState& state);

}  // namespace cirrolux
