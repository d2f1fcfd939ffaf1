#pragma once
// The game's icon as its window shows it: the art generator's PNG of the desktop icon at one of
// the installed sizes, the same bytes, compiled into the game at build time.
#include <cstdint>
#include <span>

namespace cirrolux {

std::span<const uint8_t> WindowIconPng();

}  // namespace cirrolux
