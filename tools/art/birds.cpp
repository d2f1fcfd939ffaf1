// The target bird: a mallard-like duck seen from the side, flying right, seen a little from below
// (the player stands on the ground), so a level wing shows as a short shape under the shoulder.
// Against a bright sky a flying bird shows its shaded side: dark back, wings and tail, the pale
// flank in shade, held together by a dark outline of each part's own hue, with the light accents
// (bill, neck ring, tail edge, feet) kept so that it still reads as a mallard.
#include <cmath>
#include <functional>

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

// The outline, in pixels of the finished picture: its outer half stands outside each part.
constexpr double kOutlinePixels = 2;
constexpr double kInkDarkness = 0.32;  // outlines: each part's own colour, this much as bright

// The palette of the bird.
constexpr Rgb kCoverts = Hex(0x3A3129);
constexpr Rgb kPrimaries = Hex(0x221D19);
constexpr Rgb kSpeculum = Hex(0x3D74D6);
constexpr Rgb kTail = Hex(0x24201C);
constexpr Rgb kTailEdge = Hex(0xEDEAE2);
constexpr Rgb kFeet = Hex(0xE8893A);
constexpr Rgb kFlank = Hex(0x39332C);
constexpr Rgb kBack = Hex(0x30271F);
constexpr Rgb kBreastLit = Hex(0x6E361D), kBreastShade = Hex(0x3A1A0C);
constexpr Rgb kHead = Hex(0x0E4229), kHeadShine = Hex(0x3F9E62);
constexpr Rgb kNeckRing = Hex(0xF6F6F2);
constexpr Rgb kBill = Hex(0xF0BC2E);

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

// Adds the wing's outline to the path, in the bird's space.
void WingPath(cairo_t* cr, double angle, double dx) {
  cairo_save(cr);
  WingMatrix(cr, angle, dx);
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, 0.3, -0.08, 0.7, -0.06, 0.96, 0.04);
  cairo_curve_to(cr, 1.02, 0.07, 1.06, 0.12, 1.05, 0.17);
  // The separated flight feathers along the outer trailing edge.
  const double fingers[][2] = {{0.95, 0.2},  {0.97, 0.3},  {0.87, 0.31}, {0.88, 0.42},
                               {0.78, 0.43}, {0.78, 0.54}, {0.68, 0.54}, {0.67, 0.64}};
  for (const auto& f : fingers) cairo_line_to(cr, f[0], f[1]);
  cairo_curve_to(cr, 0.5, 0.8, 0.25, 0.97, 0, 1.0);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void PaintWing(cairo_t* cr, double angle, double dx, double shade, double ink) {
  const Rgb coverts = Shade(kCoverts, shade);
  WingPath(cr, angle, dx);
  FillLit(cr, coverts, 0.1, 0.7);
  cairo_save(cr);
  cairo_clip(cr);
  WingMatrix(cr, angle, dx);
  // Dark outer half.
  cairo_rectangle(cr, 0.58, -0.2, 0.6, 1.4);
  SetColour(cr, Shade(kPrimaries, shade));
  cairo_fill(cr);
  // The blue patch: one plain bar along the inner trailing edge.
  cairo_move_to(cr, 0.1, 0.95);
  cairo_line_to(cr, 0.1, 0.8);
  cairo_line_to(cr, 0.52, 0.7);
  cairo_line_to(cr, 0.52, 0.85);
  cairo_close_path(cr);
  SetColour(cr, Shade(kSpeculum, shade));
  cairo_fill(cr);
  cairo_restore(cr);
  // A thin line of the wing's own dark hue parts it from the body behind.
  WingPath(cr, angle, dx);
  Outline(cr, coverts, ink * 0.6, kInkDarkness);
  cairo_new_path(cr);
}

void TailPath(cairo_t* cr) {
  cairo_move_to(cr, 22, 16);
  cairo_curve_to(cr, 14, 15, 6, 15, 1, 17);
  cairo_line_to(cr, 0.5, 22);
  cairo_curve_to(cr, 6, 25, 14, 27, 22, 27);
  cairo_close_path(cr);
}

void FeetPath(cairo_t* cr) {
  cairo_move_to(cr, 20, 31);
  cairo_line_to(cr, 12, 34);
  cairo_line_to(cr, 13, 37);
  cairo_line_to(cr, 22, 34);
  cairo_close_path(cr);
}

void BodyPath(cairo_t* cr) { Ellipse(cr, 45, 23, 30, 12.5); }

// One outline for neck and head: up the front of the neck, round the head over its crown, down
// the back.
void HeadPath(cairo_t* cr) {
  cairo_move_to(cr, 73, 30);
  cairo_curve_to(cr, 77, 25, 81, 21, 84, 17);
  cairo_arc_negative(cr, 79.5, 11, 9, std::atan2(6.0, 4.5), -200 * M_PI / 180);
  cairo_curve_to(cr, 68, 15, 65, 18, 63, 22);
  cairo_close_path(cr);
}

void BillPath(cairo_t* cr) {
  cairo_move_to(cr, 85.5, 9);
  cairo_curve_to(cr, 89, 9.5, 92, 11, 94.5, 12.5);
  cairo_curve_to(cr, 95.5, 13.5, 94.5, 15.5, 92.5, 15.5);
  cairo_curve_to(cr, 90, 15.5, 87.5, 15.5, 85.5, 15);
  cairo_close_path(cr);
}

}  // namespace

void PaintBird(cairo_t* cr, double phase, double scale) {
  const double beat = 2 * M_PI * phase;
  // Wing angle follows the beat; the body rises while the wings sweep down.
  const double angle = (60 * std::cos(beat) + 6) * M_PI / 180;
  const double bob = -2.2 * std::sin(beat);
  const double ink = kOutlinePixels / scale;  // one outline pixel outside and in: twice that

  cairo_save(cr);
  cairo_translate(cr, 0, bob);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);

  // First the outline round the whole silhouette: every part stroked in its own dark hue, twice
  // as wide as the outline, so that the fills that follow cover its inner half and the seams
  // between the parts.
  struct Part {
    std::function<void()> Path;
    Rgb Colour;
  };
  const double farShade = 0.72;  // the far wing, behind the body, in shade
  const Part parts[] = {
      {[&] { WingPath(cr, angle * 0.92, 5); }, Shade(kCoverts, farShade)},
      {[&] { TailPath(cr); }, kTail},
      {[&] { FeetPath(cr); }, kFeet},
      {[&] { BodyPath(cr); }, kFlank},
      {[&] { HeadPath(cr); }, kHead},
      {[&] { BillPath(cr); }, kBill},
      {[&] { WingPath(cr, angle, 0); }, kCoverts},
  };
  for (const Part& p : parts) {
    p.Path();
    SetColour(cr, Shade(p.Colour, kInkDarkness));
    cairo_set_line_width(cr, 2 * ink);
    cairo_stroke(cr);
  }

  PaintWing(cr, angle * 0.92, 5, farShade, ink);

  // Tail, with its pale outer edge.
  TailPath(cr);
  FillLit(cr, kTail, 0.12, 0.8);
  cairo_new_path(cr);
  cairo_move_to(cr, 2, 18);
  cairo_line_to(cr, 12, 17.5);
  SetColour(cr, kTailEdge);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);

  // Tucked feet.
  FeetPath(cr);
  FillLit(cr, kFeet);
  cairo_new_path(cr);

  // Body: dark back, the flank in the shade of the underside, chestnut breast.
  BodyPath(cr);
  FillLit(cr, kFlank, 0.12, 0.6);
  cairo_save(cr);
  cairo_clip(cr);
  cairo_rectangle(cr, 10, 5, 60, 11.5);
  SetColour(cr, kBack);
  cairo_fill(cr);
  cairo_arc(cr, 76, 26, 14, 0, 2 * M_PI);
  SetLinear(cr, 64, 14, kBreastLit, 82, 38, kBreastShade);
  cairo_fill(cr);
  cairo_restore(cr);
  BodyPath(cr);
  Rim(cr, Mix(kFlank, kSunlight, 0.5), 1.2);
  cairo_new_path(cr);

  // Neck and head, glossy green lit from the upper left, with the white ring at the neck's foot.
  HeadPath(cr);
  cairo_pattern_t* gloss = cairo_pattern_create_radial(75, 6, 1, 79, 13, 16);
  const Rgb deep = Shade(kHead, 0.7);
  cairo_pattern_add_color_stop_rgb(gloss, 0, kHeadShine.R, kHeadShine.G, kHeadShine.B);
  cairo_pattern_add_color_stop_rgb(gloss, 0.4, kHead.R, kHead.G, kHead.B);
  cairo_pattern_add_color_stop_rgb(gloss, 1, deep.R, deep.G, deep.B);
  cairo_set_source(cr, gloss);
  cairo_fill(cr);
  cairo_pattern_destroy(gloss);
  cairo_save(cr);
  HeadPath(cr);
  cairo_clip(cr);
  cairo_move_to(cr, 67.9, 16.5);
  cairo_line_to(cr, 77.5, 23.7);
  SetColour(cr, kNeckRing);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  cairo_restore(cr);

  // Bill.
  BillPath(cr);
  FillLit(cr, kBill, 0.3, 0.75);
  cairo_new_path(cr);

  // Eye with a glint toward the sun.
  cairo_arc(cr, 81.8, 9.6, 1.7, 0, 2 * M_PI);
  SetColour(cr, Hex(0x101010));
  cairo_fill(cr);
  cairo_arc(cr, 81.2, 9.0, 0.6, 0, 2 * M_PI);
  SetColour(cr, Hex(0xFFFFFF));
  cairo_fill(cr);

  // The near wing, over the body.
  PaintWing(cr, angle, 0, 1.0, ink);
  cairo_restore(cr);
}

}  // namespace cirrolux::art
