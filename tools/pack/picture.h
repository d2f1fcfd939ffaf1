#pragma once
// Pictures of the image list are PNG files; the packer makes sure each one decodes with the same
// library the game loads them with, before it goes into a list.
#include <cstdint>
#include <span>

namespace cirrolux::pack {

struct PictureSize {
  int Width = 0;
  int Height = 0;
};

// Decodes `png` and returns its size. Raises std::runtime_error with the reason when the bytes are
// not a PNG file or do not decode. Needs no display.
PictureSize DecodePng(std::span<const uint8_t> png);

}  // namespace cirrolux::pack
