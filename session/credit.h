#pragma once
// The game's name and our credit line, shown in the task bar and the window caption.
#include <algorithm>
#include <array>
#include <string_view>

namespace cirrolux {

inline constexpr const char* kCreditLine = "a sky shooting gallery by the Cirrolux team";

namespace credit {
inline constexpr std::string_view kTitleStart = "Cirrolux, ";
// The application's title, built once at compile time from its start and the credit line.
inline constexpr auto kTitle = [] {
  constexpr std::string_view kLine = kCreditLine;
  std::array<char, kTitleStart.size() + kLine.size() + 1> title{};  // zeroed: the last one ends it
  std::copy(kTitleStart.begin(), kTitleStart.end(), title.begin());
  std::copy(kLine.begin(), kLine.end(), title.begin() + kTitleStart.size());
  return title;
}();
}  // namespace credit

// "Cirrolux" followed by a comma, a blank and the credit line.
inline constexpr const char* kApplicationTitle = credit::kTitle.data();

// The name the desktop knows the game by: the installed menu entry, icons and metadata are named
// after it, and the game's windows have it as their class, so that they are matched to the entry.
inline constexpr const char* kApplicationId = "io.github.cirrolux.Cirrolux";

}  // namespace cirrolux
