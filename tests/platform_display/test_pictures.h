#pragma once
// Pictures for the display tests: PNG files made with SDL2_image, and bitmaps read back by an
// independent reader (ImageMagick).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/formats/bmp.h"

namespace cirrolux::test {

// A PNG file of the given size; `colour` gives 0x00RRGGBB for each pixel.
std::vector<uint8_t> MakePng(int width, int height,
                             const std::function<uint32_t(int, int)>& colour);

// A picture as ImageMagick reads it, 8 bits a channel, row by row.
struct ReadBack {
  int Width = 0, Height = 0;
  std::vector<Rgb888> Pixels;
  Rgb888 At(int x, int y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }
};

// The full path of a program found on PATH, or nothing.
std::optional<std::string> FindProgram(const std::string& name);

// Reads an image file with ImageMagick's convert, optionally only the region `crop`
// ("WxH+X+Y"). Fails the test when convert cannot read it.
ReadBack ReadWithImageMagick(const std::string& convert, const std::string& path,
                             const std::string& crop = "");

}  // namespace cirrolux::test
