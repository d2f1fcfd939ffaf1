#pragma once
// Colours as the painters use them: linear-free sRGB triples in 0..1, mixed and shaded by simple
// blends. One palette serves the whole world (palette.h); depth is a mix toward the haze colour.
#include <cairo.h>

#include <cstdint>

namespace cirrolux::art {

struct Rgb {
  double R = 0, G = 0, B = 0;
};

constexpr Rgb Hex(uint32_t rgb) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

constexpr Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t};
}

// Darker or lighter versions of the same hue, for outlines, shadows and sunlit rims.
constexpr Rgb Shade(Rgb c, double factor) { return {c.R * factor, c.G * factor, c.B * factor}; }
constexpr Rgb Tint(Rgb c, double t) { return Mix(c, Rgb{1, 1, 1}, t); }

uint32_t Pack(Rgb c);  // 0x00RRGGBB, rounded and clamped

inline void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0) {
  cairo_set_source_rgba(cr, c.R, c.G, c.B, alpha);
}

// A linear gradient from colour a at (x0, y0) to colour b at (x1, y1), set as the source.
void SetLinear(cairo_t* cr, double x0, double y0, Rgb a, double x1, double y1, Rgb b);

}  // namespace cirrolux::art
