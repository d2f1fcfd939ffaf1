#pragma once
// Field-by-field comparison of two game states, for tests that check what a rule changed and, just
// as much, what it left alone.
#include <string>
#include <vector>

#include "game/state.h"

namespace cirrolux::test {

// One line per differing field, such as "Targets[3].Degrees: 100 != 105"; empty when the states
// are the same. Floats are compared exactly.
std::vector<std::string> StateDifferences(const GameState& expected, const GameState& actual);

}  // namespace cirrolux::test
