// The bonus craft: a small red-and-gold airship, unmistakably worth more than a bird.
#include <cmath>

#include "tools/art/flyers.h"
#include "tools/art/palette.h"
#include "tools/art/shapes.h"

namespace cirrolux::art {

namespace {

// Closed outline of the envelope, symmetric about y = 29 (top 10.5, bottom 47.5), with the blunt
// nose at x = 140 and the pointed tail at x = 13. It is traced twice: once to fill and clip, and
// again for the outline after the clip is restored.
void EnvelopePath(cairo_t* cr) {
  cairo_move_to(cr, 140, 29);
  cairo_curve_to(cr, 140, 15, 120, 10.5, 88, 10.5);
  cairo_curve_to(cr, 54, 10.5, 26, 17, 13, 28);
  cairo_curve_to(cr, 26, 39, 54, 47.5, 88, 47.5);
  cairo_curve_to(cr, 120, 47.5, 140, 43, 140, 29);
  cairo_close_path(cr);
}

// Ten vertices 36 degrees apart, alternating the outer radius r and the inner radius 0.45 r,
// starting straight up at -90 degrees. For r = 6.2 the inner points sit at about 2.79.
void StarPath(cairo_t* cr, double cx, double cy, double r) {
  for (int i = 0; i < 10; ++i) {
    const double a = -M_PI / 2 + i * M_PI / 5;
    const double rr = (i % 2 == 0) ? r : r * 0.45;
    if (i == 0) {
      cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    } else {
      cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
  }
  cairo_close_path(cr);
}

}  // namespace

void PaintAirship(cairo_t* cr) {
  const Rgb red = Hex(0xD23A2E);
  const Rgb cream = Hex(0xF6ECD4);
  const Rgb gold = kGold;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);

  // Struts and gondola under the envelope.
  SetColour(cr, Hex(0x4A3A2E));
  cairo_set_line_width(cr, 1.2);
  // Each strut slants from x + 2 at the envelope's underside (y 46) to x at the gondola's top (y
  // 54), and one stroke draws all three.
  for (double x : {70.0, 82.0, 94.0}) {
    cairo_move_to(cr, x + 2, 46);
    cairo_line_to(cr, x, 54);
  }
  cairo_stroke(cr);
  const Rgb gondola = kWood;
  cairo_move_to(cr, 62, 53);
  cairo_line_to(cr, 104, 53);
  cairo_curve_to(cr, 104, 60, 100, 64, 94, 64);
  cairo_line_to(cr, 70, 64);
  cairo_curve_to(cr, 65, 64, 62, 59, 62, 53);
  cairo_close_path(cr);
  FillLit(cr, gondola, 0.3, 0.7);
  Outline(cr, gondola, 1.2, 0.45);
  // Clears the gondola's path so the window rectangles start a fresh path.
  cairo_new_path(cr);
  for (int i = 0; i < 4; ++i) {
    // Four windows, 5 wide and 8.5 apart, at x = 68, 76.5, 85 and 93.5. The last one ends at 98.5,
    // inside the gondola's 62..104.
    cairo_rectangle(cr, 68 + i * 8.5, 55.5, 5, 3.5);
  }
  SetColour(cr, Hex(0xCFE6F5));
  cairo_fill(cr);
  // Propeller behind the gondola: a spinning blur.
  Ellipse(cr, 58, 58, 2.2, 7.5);
  SetColour(cr, Hex(0x6E7278), 0.65);
  cairo_fill(cr);
  cairo_rectangle(cr, 58, 57, 4, 2);
  SetColour(cr, Hex(0x3A3A3A));
  cairo_fill(cr);

  // Tail fins, behind the envelope's end.
  auto fin = [&](double sign) {
    cairo_move_to(cr, 34, 29 - sign * 6);
    cairo_line_to(cr, 14, 29 - sign * 21);
    cairo_line_to(cr, 5, 29 - sign * 21);
    cairo_line_to(cr, 10, 29 - sign * 2);
    cairo_close_path(cr);
    FillLit(cr, cream, 0.2, 0.8);
    Outline(cr, red, 1.4, 0.6);
    cairo_new_path(cr);
    cairo_move_to(cr, 14, 29 - sign * 20);
    cairo_line_to(cr, 6, 29 - sign * 20);
    SetColour(cr, red);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  };
  fin(1);
  fin(-1);

  // Envelope: red, lit from the upper left, with seams, a cream band and the gold star.
  EnvelopePath(cr);
  // The small inner circle at (62, 16) sets the highlight toward the upper left. The pattern can
  // be destroyed once it is set because the context holds its own reference.
  cairo_pattern_t* p = cairo_pattern_create_radial(62, 16, 4, 80, 30, 72);
  const Rgb lit = Mix(red, kSunlight, 0.45);
  const Rgb deep = Shade(red, 0.55);
  cairo_pattern_add_color_stop_rgb(p, 0, lit.R, lit.G, lit.B);
  cairo_pattern_add_color_stop_rgb(p, 0.5, red.R, red.G, red.B);
  cairo_pattern_add_color_stop_rgb(p, 1, deep.R, deep.G, deep.B);
  cairo_set_source(cr, p);
  // The path is preserved so it can become the clip. The save before the clip lets the restore
  // below drop the clip, source and line width together.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  cairo_save(cr);
  cairo_clip(cr);
  // Cream band along the middle, shaded like the envelope.
  cairo_move_to(cr, 0, 25);
  cairo_curve_to(cr, 50, 23.5, 110, 23.5, 145, 25);
  cairo_line_to(cr, 145, 34);
  cairo_curve_to(cr, 110, 35.5, 50, 35.5, 0, 34);
  cairo_close_path(cr);
  SetLinear(cr, 20, 0, Shade(cream, 0.8), 140, 0, cream);
  cairo_fill(cr);
  for (double y : {23.0, 36.0}) {
    // The ends move 1 toward the band's middle (23 to 24, 36 to 35), following its curved edges.
    cairo_move_to(cr, 0, y + (y < 30 ? 1 : -1));
    cairo_curve_to(cr, 50, y, 110, y, 145, y + (y < 30 ? 1 : -1));
  }
  SetColour(cr, gold);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  // Seams of the gores.
  SetColour(cr, Shade(red, 0.6), 0.55);
  cairo_set_line_width(cr, 0.8);
  for (double x : {40.0, 62.0, 88.0, 112.0}) {
    cairo_move_to(cr, x, 5);
    cairo_curve_to(cr, x - 5, 20, x - 5, 38, x, 52);
  }
  cairo_stroke(cr);
  // Gold nose cap.
  cairo_arc(cr, 142, 29, 9, 0, 2 * M_PI);
  SetLinear(cr, 133, 20, Tint(gold, 0.5), 142, 38, Shade(gold, 0.7));
  cairo_fill(cr);
  // Sheen on the lit upper side.
  cairo_move_to(cr, 50, 15.5);
  cairo_curve_to(cr, 75, 12.5, 105, 12.5, 125, 15.5);
  SetColour(cr, kSunlight, 0.6);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_restore(cr);
  // The clip consumed the path, so the outline is traced again.
  EnvelopePath(cr);
  Outline(cr, red, 1.5, 0.42);
  cairo_new_path(cr);

  // The star emblem on the band.
  cairo_arc(cr, 92, 29.5, 8.5, 0, 2 * M_PI);
  SetColour(cr, Hex(0x1F3A78));
  cairo_fill_preserve(cr);
  SetColour(cr, gold);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  StarPath(cr, 92, 29.8, 6.2);
  SetLinear(cr, 86, 24, Tint(gold, 0.55), 98, 35, gold);
  cairo_fill(cr);
}

}  // namespace cirrolux::art
