// The target bird: a mallard-like duck seen from the side, flying right, seen a little from below
// (the player stands on the ground), so a level wing shows as a short shape under the shoulder.
#include <cmath>

#include "tools/art/flyers.h"
#include "tools/art/palette.h"
#include "tools/art/shapes.h"

namespace cirrolux::art {

namespace {

constexpr double kShoulderX = 50;
constexpr double kShoulderY = 15;
constexpr double kWingLength = 42;
constexpr double kWingChord = 27;
constexpr double kBelowView = 0.3;  // how much of a level wing the low view shows

// The wing is drawn in its own plan: u runs along the span from the shoulder (0) to the tip (1),
// v along the chord from the leading edge (0) to the trailing edge at the root (1). This sets the
// matrix that lays the plan into the side view for a beat angle (positive: raised).
void WingMatrix(cairo_t* cr, double angle, double dx) {
  const double spanX = -kWingLength * 0.42;  // swept back
  const double spanY = -kWingLength * std::sin(angle) + kWingLength * std::cos(angle) * kBelowView;
  cairo_matrix_t m;
  cairo_matrix_init(&m, spanX, spanY, -kWingChord, 0, kShoulderX + 8 + dx, kShoulderY);
  cairo_transform(cr, &m);
}

void WingOutline(cairo_t* cr) {
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, 0.3, -0.08, 0.7, -0.06, 0.96, 0.04);
  cairo_curve_to(cr, 1.02, 0.07, 1.06, 0.12, 1.05, 0.17);
  // The separated flight feathers along the outer trailing edge.
  const double fingers[][2] = {{0.95, 0.2},  {0.97, 0.3},  {0.87, 0.31}, {0.88, 0.42},
                               {0.78, 0.43}, {0.78, 0.54}, {0.68, 0.54}, {0.67, 0.64}};
  for (const auto& f : fingers) cairo_line_to(cr, f[0], f[1]);
  cairo_curve_to(cr, 0.5, 0.8, 0.25, 0.97, 0, 1.0);
  cairo_close_path(cr);
}

void PaintWing(cairo_t* cr, double angle, double dx, double haze, double darker) {
  const Rgb coverts = Shade(Hazed(Hex(0x8E8070), haze), darker);
  const Rgb primaries = Shade(Hazed(Hex(0x4F463D), haze), darker);
  cairo_save(cr);
  WingMatrix(cr, angle, dx);
  WingOutline(cr);
  cairo_restore(cr);
  FillLit(cr, coverts, 0.3, 0.75);
  cairo_save(cr);
  cairo_clip(cr);
  WingMatrix(cr, angle, dx);
  // Dark outer half.
  cairo_rectangle(cr, 0.58, -0.2, 0.6, 1.4);
  SetColour(cr, primaries);
  cairo_fill(cr);
  // The blue patch with its white edges along the inner trailing edge.
  cairo_move_to(cr, 0.12, 0.98);
  cairo_line_to(cr, 0.12, 0.74);
  cairo_line_to(cr, 0.5, 0.66);
  cairo_line_to(cr, 0.5, 0.9);
  cairo_close_path(cr);
  SetColour(cr, Shade(Hazed(Hex(0xF4F4F0), haze), darker));
  cairo_fill(cr);
  cairo_move_to(cr, 0.16, 0.96);
  cairo_line_to(cr, 0.16, 0.79);
  cairo_line_to(cr, 0.46, 0.72);
  cairo_line_to(cr, 0.46, 0.9);
  cairo_close_path(cr);
  SetColour(cr, Shade(Hazed(Hex(0x2F62C2), haze), darker));
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_save(cr);
  WingMatrix(cr, angle, dx);
  WingOutline(cr);
  cairo_restore(cr);
  Outline(cr, coverts, 1.3, 0.45);
  cairo_new_path(cr);
}

}  // namespace

void PaintBird(cairo_t* cr, double phase, double haze) {
  const double beat = 2 * M_PI * phase;
  // Wing angle follows the beat; the body rises while the wings sweep down.
  const double angle = (60 * std::cos(beat) + 6) * M_PI / 180;
  const double bob = -2.2 * std::sin(beat);
  const double ink = 1.3;

  cairo_save(cr);
  cairo_translate(cr, 0, bob);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);

  // The far wing, behind the body, a little forward and in shade.
  PaintWing(cr, angle * 0.92, 5, haze, 0.72);

  // Tail.
  const Rgb tail = Hazed(Hex(0x3A3430), haze);
  cairo_move_to(cr, 22, 16);
  cairo_curve_to(cr, 14, 15, 6, 15, 1, 17);
  cairo_line_to(cr, 0.5, 22);
  cairo_curve_to(cr, 6, 25, 14, 27, 22, 27);
  cairo_close_path(cr);
  FillLit(cr, tail, 0.2, 0.8);
  Outline(cr, tail, ink, 0.5);
  cairo_new_path(cr);
  cairo_move_to(cr, 2, 18);
  cairo_line_to(cr, 12, 17.5);
  SetColour(cr, Hazed(Hex(0xF2F0EA), haze));
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);

  // Tucked feet.
  const Rgb feet = Hazed(Hex(0xE8893A), haze);
  cairo_move_to(cr, 20, 31);
  cairo_line_to(cr, 12, 34);
  cairo_line_to(cr, 13, 37);
  cairo_line_to(cr, 22, 34);
  cairo_close_path(cr);
  FillLit(cr, feet);
  Outline(cr, feet, 1.0, 0.55);
  cairo_new_path(cr);

  // Body: dark back, pale flank, chestnut breast.
  const Rgb flank = Hazed(Hex(0xC9C0B0), haze);
  auto body = [&] { Ellipse(cr, 45, 23, 30, 12.5); };
  body();
  FillLit(cr, flank, 0.35, 0.72);
  cairo_save(cr);
  cairo_clip(cr);
  cairo_rectangle(cr, 10, 5, 60, 10.5);
  SetColour(cr, Hazed(Hex(0x6E5E4E), haze));
  cairo_fill(cr);
  // Breast.
  cairo_arc(cr, 76, 26, 14, 0, 2 * M_PI);
  SetLinear(cr, 64, 14, Hazed(Hex(0x9A5431), haze), 82, 38, Hazed(Hex(0x5E2C18), haze));
  cairo_fill(cr);
  cairo_restore(cr);
  body();
  Rim(cr, Hazed(kSunlight, haze), 1.4);
  Outline(cr, flank, ink, 0.45);
  cairo_new_path(cr);

  // Neck and head, glossy green lit from the upper left, with the white ring at the neck's foot.
  const Rgb head = Hazed(Hex(0x1E6E48), haze);
  auto headPath = [&] {
    // One outline: up the front of the neck, round the head over its crown, down the back.
    cairo_move_to(cr, 73, 30);
    cairo_curve_to(cr, 77, 25, 81, 21, 84, 17);
    cairo_arc_negative(cr, 79.5, 11, 9, std::atan2(6.0, 4.5), -200 * M_PI / 180);
    cairo_curve_to(cr, 68, 15, 65, 18, 63, 22);
    cairo_close_path(cr);
  };
  headPath();
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_pattern_t* gloss = cairo_pattern_create_radial(75, 6, 1, 79, 13, 16);
  const Rgb shine = Hazed(Hex(0x4FB878), haze), deep = Shade(head, 0.7);
  cairo_pattern_add_color_stop_rgb(gloss, 0, shine.r, shine.g, shine.b);
  cairo_pattern_add_color_stop_rgb(gloss, 0.45, head.r, head.g, head.b);
  cairo_pattern_add_color_stop_rgb(gloss, 1, deep.r, deep.g, deep.b);
  cairo_set_source(cr, gloss);
  cairo_fill(cr);
  cairo_pattern_destroy(gloss);
  cairo_save(cr);
  headPath();
  cairo_clip(cr);
  cairo_move_to(cr, 67.9, 16.5);
  cairo_line_to(cr, 77.5, 23.7);
  SetColour(cr, Hazed(Hex(0xF6F6F2), haze));
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  cairo_restore(cr);
  headPath();
  Outline(cr, head, ink, 0.5);
  cairo_new_path(cr);

  // Bill.
  const Rgb bill = Hazed(Hex(0xF0BC2E), haze);
  cairo_move_to(cr, 85.5, 9);
  cairo_curve_to(cr, 89, 9.5, 92, 11, 94.5, 12.5);
  cairo_curve_to(cr, 95.5, 13.5, 94.5, 15.5, 92.5, 15.5);
  cairo_curve_to(cr, 90, 15.5, 87.5, 15.5, 85.5, 15);
  cairo_close_path(cr);
  FillLit(cr, bill, 0.3, 0.75);
  Outline(cr, bill, 1.0, 0.5);
  cairo_new_path(cr);

  // Eye with a glint toward the sun.
  cairo_arc(cr, 81.8, 9.6, 1.7, 0, 2 * M_PI);
  SetColour(cr, Hex(0x101010));
  cairo_fill(cr);
  cairo_arc(cr, 81.2, 9.0, 0.6, 0, 2 * M_PI);
  SetColour(cr, Hex(0xFFFFFF));
  cairo_fill(cr);

  // The near wing, over the body.
  PaintWing(cr, angle, 0, haze, 1.0);
  cairo_restore(cr);
}

}  // namespace cirrolux::art
