#pragma once
// The splash picture shown while the lists load: a 300 x 200 PNG made by the art generator at
// build time and compiled into the game.
#include <cstdint>
#include <span>

namespace cirrolux {

std::span<const uint8_t> SplashPicturePng();

}  // namespace cirrolux
