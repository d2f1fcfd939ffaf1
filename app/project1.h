#pragma once

namespace cirrolux {

// The game's entry sequence; returns the process's exit code.
int Project1();

}  // namespace cirrolux
