/*
 * Cairo path and paint helpers the painters combine: Ellipse and RoundedRect only add to the
 * current path, while FillLit, Outline and Rim act on that path and keep it, so they can be
 * chained. Light comes from the upper left throughout. The tree painters build and fill whole
 * shapes, taking their spread from a Scatter seeded by the caller, so one seed always gives the
 * same tree.
 */
#include "tools/art/shapes.h"

#include <algorithm>
#include <cmath>

#include "tools/art/palette.h"
#include "tools/art/scatter.h"

namespace cirrolux::art {

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double a0, double a1) {
  // The transform only bends the unit circle into the ellipse; Cairo keeps path points in device
  // space, so after the restore the shape stays while later stroke widths are not scaled.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, a0, a1);
  cairo_restore(cr);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // A new sub-path stops a line from the previous current point; cairo_arc itself adds the
  // straight edges between the corner arcs.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void Leaf(cairo_t* cr, double x, double y, double angle, double rx, double ry, Rgb dark, Rgb leaf,
          Rgb light, double sun, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  // Below 0.5 the colour runs dark to leaf, above it leaf to light: sun 0.25 gives Mix(dark, leaf,
  // 0.5), and 0.75 gives Mix(leaf, light, 0.5).
  SetColour(cr, sun < 0.5 ? Mix(dark, leaf, sun * 2) : Mix(leaf, light, (sun - 0.5) * 2), alpha);
  cairo_fill(cr);
}

void FillLit(cairo_t* cr, Rgb c, double light, double shade) {
  double x0;
  double y0;
  double x1;
  double y1;
  cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
  // The extents are in user space, so the gradient runs corner to corner of the path's bounding
  // box.
  SetLinear(cr, x0, y0, Mix(c, kSunlight, light), x1, y1, Shade(c, shade));
  cairo_fill_preserve(cr);
}

void Outline(cairo_t* cr, Rgb c, double width, double darkness) {
  SetColour(cr, Shade(c, darkness));
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The colour, line width and round join stay set on cr for whatever draws next.
  cairo_stroke_preserve(cr);
}

void Rim(cairo_t* cr, Rgb light, double width) {
  cairo_path_t* path = cairo_copy_path(cr);
  cairo_save(cr);
  // Clipped to the shape, an even-odd fill of a huge rectangle plus the shape shifted down-right
  // paints only the part the shifted copy leaves uncovered, a band along the upper and left edges:
  // width 10 shifts it by 7 and 9.
  cairo_clip_preserve(cr);
  cairo_new_path(cr);
  // Everything outside the shape moved down-right, inside the shape: a band on its upper left.
  cairo_rectangle(cr, -1e5, -1e5, 2e5, 2e5);
  cairo_translate(cr, width * 0.7, width * 0.9);
  cairo_append_path(cr, path);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  SetColour(cr, light, 0.85);
  cairo_fill(cr);
  // The restore drops the clip and the shift; the copied path is then appended again in the
  // caller's space, since the fill cleared it.
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_append_path(cr, path);
  cairo_path_destroy(path);
}

void PaintTree(cairo_t* cr, double x, double ground, double height, double width, double haze,
               uint64_t seed) {
  Scatter scatter(seed);
  const Rgb bark = Hazed(kBark, haze);
  const double trunk = std::max(1.5, width * 0.09);
  const double crownBottom = ground - height * 0.32;
  // Trunk, lit on its left.
  cairo_move_to(cr, x - trunk, ground);
  cairo_line_to(cr, x - trunk * 0.6, crownBottom - height * 0.1);
  cairo_line_to(cr, x + trunk * 0.6, crownBottom - height * 0.1);
  cairo_line_to(cr, x + trunk, ground);
  cairo_close_path(cr);
  FillLit(cr, bark, 0.2, 0.7);
  cairo_new_path(cr);
  // Crown: balls from the shaded back to the lit front, so the sunlit ones end on top.
  const double cy = crownBottom - (height * 0.68) / 2;
  const double rx = width / 2;
  const double ry = height * 0.68 / 2;
  const Rgb leaf = Hazed(kLeaf, haze);
  const Rgb dark = Hazed(kLeafDark, haze);
  const Rgb light = Hazed(kLeafLight, haze);
  SetColour(cr, dark);
  Ellipse(cr, x + rx * 0.06, cy + ry * 0.06, rx, ry);
  cairo_fill(cr);
  // Bigger crowns are built of more, relatively smaller balls, so they do not look like blobs.
  const int balls = std::clamp(int(width / 9), 8, 30);
  const double ballSize = balls > 12 ? 0.34 : 0.5;
  for (int i = 0; i < balls; ++i) {
    const double ang = scatter.Between(0, 2 * M_PI);
    // The square root spreads balls over the crown's area instead of crowding its centre; dist
    // runs from about 0.14 to 0.71.
    const double dist = std::sqrt(scatter.Between(0.02, 0.5));
    const double bx = x + std::cos(ang) * rx * dist * 0.85;
    const double by = cy + std::sin(ang) * ry * dist * 0.85;
    const double br = std::min(rx, ry) * ballSize * scatter.Between(0.85, 1.15);
    // Balls toward the upper left catch more sun.
    const double sun =
        std::clamp(0.5 - (std::cos(ang) * 0.6 + std::sin(ang) * 0.8) * dist, 0.0, 1.0);
    cairo_arc(cr, bx, by, br, 0, 2 * M_PI);
    cairo_pattern_t* p =
        cairo_pattern_create_radial(bx - br * 0.45, by - br * 0.5, br * 0.1, bx, by, br);
    const Rgb top = Mix(leaf, light, 0.3 + 0.6 * sun);
    const Rgb bottom = Mix(dark, leaf, 0.2 + 0.4 * sun);
    cairo_pattern_add_color_stop_rgb(p, 0, top.R, top.G, top.B);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.R, bottom.G, bottom.B);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
  // Near trees are big enough to show their leaves: small ovals, lit by where they sit.
  if (width > 80) {
    // One Scatter feeds both loops, so changing how many draws the ball loop takes moves every
    // leaf. Width 100 and height 150 make 750 leaves.
    const int leaves = int(width * height * 0.05);
    for (int i = 0; i < leaves; ++i) {
      const double ang = scatter.Between(0, 2 * M_PI);
      const double dist = std::sqrt(scatter.Between(0, 1));
      const double lx = x + std::cos(ang) * rx * dist * 0.97;
      const double ly = cy + std::sin(ang) * ry * dist * 0.97;
      const double sun =
          std::clamp(0.55 - (std::cos(ang) * 0.6 + std::sin(ang) * 0.8) * dist * 0.8 +
                         scatter.Between(-0.25, 0.25),
                     0.0, 1.0);
      const double angle = scatter.Between(0, M_PI);
      const double lrx = scatter.Between(2.5, 4.0);
      Leaf(cr, lx, ly, angle, lrx, scatter.Between(1.4, 2.2), dark, leaf, light, sun, 0.9);
    }
  }
}

void PaintPoplar(cairo_t* cr, double x, double ground, double height, double width, double haze,
                 uint64_t seed) {
  Scatter scatter(seed);
  const double top = ground - height;
  const double trunkTop = ground - height * 0.12;
  // The trunk reaches 2 pixels above trunkTop, where the crown is painted over it.
  cairo_rectangle(cr, x - width * 0.07, trunkTop - 2, width * 0.14, ground - trunkTop + 2);
  SetColour(cr, Hazed(kBark, haze));
  cairo_fill(cr);
  // A tall flame-shaped crown.
  auto crown = [&](double w) {
    cairo_move_to(cr, x, top);
    cairo_curve_to(cr, x + w * 0.55, top + height * 0.25, x + w * 0.6, trunkTop - height * 0.2, x,
                   trunkTop);
    cairo_curve_to(cr, x - w * 0.6, trunkTop - height * 0.2, x - w * 0.55, top + height * 0.25, x,
                   top);
    cairo_close_path(cr);
  };
  crown(width);
  // Equal y at both ends makes the gradient horizontal: light at the crown's left edge, dark at
  // its right.
  SetLinear(cr, x - width / 2, 0, Hazed(kLeafLight, haze), x + width / 2, 0,
            Hazed(kLeafDark, haze));
  cairo_fill(cr);
  // Leaf texture: short darker strokes down the shaded side.
  SetColour(cr, Hazed(kLeafDark, haze), 0.6);
  cairo_set_line_width(cr, std::max(0.8, width * 0.08));
  const int strokes = int(height / 6);
  for (int i = 0; i < strokes; ++i) {
    const double t = scatter.Between(0.12, 0.9);
    const double yy = top + t * (trunkTop - top);
    // half follows the crown's width down its length and reaches its full share at t = 0.8; the
    // offset range -0.1..0.8 puts most strokes right of the centre, on the shaded side.
    const double half = width * 0.5 * std::sin(std::min(1.0, t * 1.25) * M_PI * 0.5) * 0.9;
    const double xx = x + scatter.Between(-0.1, 0.8) * half;
    cairo_move_to(cr, xx, yy);
    cairo_line_to(cr, xx + width * 0.08, yy + height * 0.03);
  }
  // All strokes build one path, stroked once; height 120 gives 20 strokes.
  cairo_stroke(cr);
}

}  // namespace cirrolux::art
