#pragma once
// One frame of the game: the rules that run with the frame, the picture, and its presentation.
#include "game/state.h"
#include "platform/display.h"

namespace cirrolux {

// Does nothing at all while the surface is not ready. Otherwise scrolls, shakes and ends the
// bonus craft's fall, draws the frame, ends the targets' falls, and presents the frame. Whether a
// frame was presented. An image index missing from the list raises ListIndexError and the frame
// is not presented.
bool RunFrame(GameState& state, Display& display);

}  // namespace cirrolux
