#pragma once
// The image list "data.dxg" decoded into sprites. Needs no display: only SDL2_image's PNG decoder,
// so the same code serves the game, the tools and the tests.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/sdl/sprite.h"

namespace cirrolux {

// Largest picture side accepted; checked from the PNG header before anything is decoded.
inline constexpr int kMaxPictureSide = 4096;

// Decodes every item of the file's bytes. Raises DataFileError naming the file:
// "<name>: truncated item 3", "<name>: picture of item 0 is too large (5000 x 20)", ...
std::vector<Sprite> DecodeImageList(std::span<const uint8_t> bytes, const std::string& name);

}  // namespace cirrolux
