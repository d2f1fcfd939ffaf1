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

}  // namespace cirrolux
