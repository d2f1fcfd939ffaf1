#pragma once
// What a page's tests read of the game (window.cirroluxTest.state()): the modes, the numbers and
// where the targets and the bonus craft are drawn, as one JSON object.
#include <cstdint>
#include <string>

#include "game/state.h"

namespace cirrolux {

// x, y of each target and of the bonus craft are the top-left corner of its sprite as the frame
// draws it.
std::string TestStateJson(const GameState& state, uint64_t framesDrawn, bool splashShown);

}  // namespace cirrolux
