#pragma once
// The 16-bit colours of the back surface (RGB565): made from 8 bits a channel for the pictures,
// and widened back for the screenshot and for screens that show 32-bit pixels.
#include <cstdint>

namespace cirrolux {

struct Rgb888 {
  uint8_t R = 0, G = 0, B = 0;
};

// RGB565 of a 0x00RRGGBB colour: each channel keeps its high bits.
constexpr uint16_t ToRgb565(uint32_t rgb) {
  return static_cast<uint16_t>(((rgb >> 8) & 0xF800) | ((rgb >> 5) & 0x07E0) |
                               ((rgb >> 3) & 0x001F));
}

// The high bits are repeated into the low ones, so that full intensity stays full (white stays
// white) and black stays black.
constexpr Rgb888 ExpandRgb565(uint16_t c) {
  const uint32_t r = (c >> 11) & 0x1F;
  const uint32_t g = (c >> 5) & 0x3F;
  const uint32_t b = c & 0x1F;
  return {static_cast<uint8_t>((r << 3) | (r >> 2)), static_cast<uint8_t>((g << 2) | (g >> 4)),
          static_cast<uint8_t>((b << 3) | (b >> 2))};
}

// ExpandRgb565 of every 16-bit colour as 0x00RRGGBB (in memory, little-endian: blue, green, red,
// 0), made on first use: 65536 entries.
const uint32_t* XrgbOfRgb565();

}  // namespace cirrolux
