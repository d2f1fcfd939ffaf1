// The cursor, the digits and the shell: small, bold and readable over any part of the scene,
// each ringed in a tone that stands apart from its fill.
#include <cmath>
#include <cstdint>
#include <string>

#include "tools/art/overlays.h"
#include "tools/art/palette.h"
#include "tools/art/shapes.h"

namespace cirrolux::art {

void CrosshairPath(cairo_t* cr, double x, double y, double ring, double from, double to) {
  cairo_new_path(cr);
  cairo_arc(cr, x, y, ring, 0, 2 * M_PI);
  // The four arms: right, left, down, up.
  constexpr double kArmX[] = {1, -1, 0, 0};
  constexpr double kArmY[] = {0, 0, 1, -1};
  for (int i = 0; i < 4; ++i) {
    const double dx = kArmX[i];
    const double dy = kArmY[i];
    cairo_move_to(cr, x + dx * from, y + dy * from);
    cairo_line_to(cr, x + dx * to, y + dy * to);
  }
}

void PaintCursor(cairo_t* cr) {
  // Pixel (16, 16) is the aim point; its centre is at (16.5, 16.5).
  const double c = 16.5;
  auto marks = [&] { CrosshairPath(cr, c, c, 9.5, 6.5, 14); };
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  marks();
  SetColour(cr, Hex(0x14202E));
  cairo_set_line_width(cr, 4.2);
  cairo_stroke(cr);
  marks();
  SetColour(cr, Hex(0xFFFFFF));
  cairo_set_line_width(cr, 1.8);
  cairo_stroke(cr);
  // The centre, pixel for pixel and standing apart from the ticks: a red 3 x 3 dot on the aim
  // point in a light ring, in a dark one, so that it shows over the brightest cloud and the
  // darkest hedge alike.
  const struct {
    int Half;
    uint32_t Colour;
  } rings[] = {{3, 0x14202E}, {2, 0xFFFFFF}, {1, 0xFF3B2F}};
  for (const auto& ring : rings) {
    // Squares with their corner pixels left out, round at this size; the dot itself is whole.
    const int side = 2 * ring.Half + 1;
    const int corner = ring.Half > 1 ? 1 : 0;
    cairo_rectangle(cr, 16 - ring.Half + corner, 16 - ring.Half, side - 2 * corner, side);
    cairo_rectangle(cr, 16 - ring.Half, 16 - ring.Half + corner, side, side - 2 * corner);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    SetColour(cr, Hex(ring.Colour));
    cairo_fill(cr);
  }
}

void PaintDigits(cairo_t* cr, const Fonts& fonts) {
  // Dark digits in a light rim: the fill reads over the white clouds, the rim over the blue sky
  // and the dark birds.
  fonts.UseBold(cr, 22);
  for (int d = 0; d < 10; ++d) {
    const std::string text(1, char('0' + d));
    const double cx = d * kDigitWidth + kDigitWidth / 2.0;
    cairo_new_path(cr);
    TextPath(cr, text, cx, 20.5, Align::Centre);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    SetColour(cr, kPlate);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    SetLinear(cr, 0, 4, Hex(0x30568C), 0, 21, kInk);
    cairo_fill(cr);
  }
}

void PaintShell(cairo_t* cr) {
  const Rgb hull = Hex(0xC8322A);
  const Rgb brass = Hex(0xD9A53A);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Hull with a crimped top.
  cairo_move_to(cr, 3, 28);
  cairo_line_to(cr, 3, 6);
  cairo_curve_to(cr, 3, 2.5, 5.5, 1.5, 8, 1.5);
  cairo_curve_to(cr, 10.5, 1.5, 13, 2.5, 13, 6);
  cairo_line_to(cr, 13, 28);
  cairo_close_path(cr);
  SetLinear(cr, 3, 0, Mix(hull, kSunlight, 0.45), 13, 0, Shade(hull, 0.6));
  cairo_fill_preserve(cr);
  Outline(cr, hull, 1.3, 0.4);
  cairo_new_path(cr);
  cairo_move_to(cr, 8, 2);
  cairo_line_to(cr, 8, 6);
  cairo_move_to(cr, 5.5, 3);
  cairo_line_to(cr, 6.5, 6);
  cairo_move_to(cr, 10.5, 3);
  cairo_line_to(cr, 9.5, 6);
  SetColour(cr, Shade(hull, 0.5));
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
  // Brass head with its rim.
  cairo_rectangle(cr, 3, 27, 10, 9);
  cairo_rectangle(cr, 1.5, 35, 13, 3.5);
  SetLinear(cr, 2, 0, Mix(brass, kSunlight, 0.55), 14, 0, Shade(brass, 0.6));
  cairo_fill_preserve(cr);
  Outline(cr, brass, 1.2, 0.4);
  cairo_new_path(cr);
  cairo_move_to(cr, 4.5, 7);
  cairo_line_to(cr, 4.5, 26);
  SetColour(cr, kSunlight, 0.6);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

void PaintFeather(cairo_t* cr) {
  cairo_move_to(cr, 3, 14);
  cairo_curve_to(cr, 4, 8, 9, 2, 14, 1.5);
  cairo_curve_to(cr, 13, 7, 9, 12, 3, 14);
  cairo_close_path(cr);
  FillLit(cr, Hex(0x8C7E6E), 0.35, 0.75);
  Outline(cr, Hex(0x8C7E6E), 1, 0.5);
  cairo_new_path(cr);
  cairo_move_to(cr, 2, 15);
  cairo_curve_to(cr, 6, 10, 9, 6, 13.5, 2.5);
  SetColour(cr, Hex(0xF0EBE0));
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
}

}  // namespace cirrolux::art
