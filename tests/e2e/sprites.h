#pragma once
// Pictures of the game's image list as the game shows them, to find them in its screenshots.
#include <cstdint>
#include <vector>

#include "tests/e2e/x_session.h"

namespace cirrolux::test {

// A picture of the image list, converted to 16 bits and back to 24 as the display does, with its
// transparent pixels marked.
struct Sprite {
  int Width = 0, Height = 0;
  std::vector<uint32_t> Rgb;  // 0xRRGGBB, row by row
  std::vector<bool> Mask;
  uint32_t Pixel(int x, int y) const { return Rgb[static_cast<size_t>(y) * Width + x]; }
  bool Opaque(int x, int y) const { return Mask[static_cast<size_t>(y) * Width + x]; }
};

// Item `index` of the game folder's data.dxg.
Sprite LoadSprite(int index);

// How many opaque pixels of the sprite do not stand in the picture at (x, y).
int SpriteMismatches(const Picture& picture, const Sprite& sprite, int x, int y);

}  // namespace cirrolux::test
