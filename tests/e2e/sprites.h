#pragma once
// Pictures of the game's image list as the game shows them, to find them in its screenshots.
#include <cstdint>
#include <vector>

#include "tests/e2e/x_session.h"

namespace cirrolux::test {

// A picture of the image list, converted to 16 bits and back to 24 as the display does, with its
// transparent pixels marked.
struct Sprite {
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;  // 0xRRGGBB, row by row
  std::vector<bool> opaque;
  uint32_t Pixel(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
  bool Opaque(int x, int y) const { return opaque[static_cast<size_t>(y) * width + x]; }
};

// Item `index` of the game folder's data.dxg.
Sprite LoadSprite(int index);

// How many opaque pixels of the sprite do not stand in the picture at (x, y).
int SpriteMismatches(const Picture& picture, const Sprite& sprite, int x, int y);

}  // namespace cirrolux::test
