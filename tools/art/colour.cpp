/*
 * Converts the painters' Rgb colours for cairo and for storage: Pack turns one into a 0x00RRGGBB
 * word, and SetLinear installs a two-stop linear gradient as the drawing source.
 */
#include "tools/art/colour.h"

#include <algorithm>
#include <cmath>

namespace cirrolux::art {

uint32_t Pack(Rgb c) {
  auto channel = [](double v) {
    // Clamped, then rounded half away from zero: 0.5 gives 127.5, which becomes 128.
    return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
  };
  return channel(c.R) << 16 | channel(c.G) << 8 | channel(c.B);
}

void SetLinear(cairo_t* cr, double x0, double y0, Rgb a, double x1, double y1, Rgb b) {
  cairo_pattern_t* pattern = cairo_pattern_create_linear(x0, y0, x1, y1);
  cairo_pattern_add_color_stop_rgb(pattern, 0, a.R, a.G, a.B);
  cairo_pattern_add_color_stop_rgb(pattern, 1, b.R, b.G, b.B);
  cairo_set_source(cr, pattern);
  cairo_pattern_destroy(pattern);
}

}  // namespace cirrolux::art
