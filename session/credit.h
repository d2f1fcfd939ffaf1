#pragma once
// The game's name and our credit line, shown in the task bar and the window caption.

namespace cirrolux {

inline constexpr const char* kCreditLine = "a sky shooting gallery by the Cirrolux team";
// "Cirrolux" followed by a comma, a blank and the credit line.
inline constexpr const char* kApplicationTitle =
    "Cirrolux, a sky shooting gallery by the Cirrolux team";

// The name the desktop knows the game by: the installed menu entry, icons and metadata are named
// after it, and the game's windows have it as their class, so that they are matched to the entry.
inline constexpr const char* kApplicationId = "io.github.cirrolux.Cirrolux";

}  // namespace cirrolux
