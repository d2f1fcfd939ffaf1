#pragma once
// The countryside, each piece in its own picture space (its top-left corner at the picture's
// position; the screen row of a picture row is that row plus the picture's y). Every piece whose
// end can come into view tapers down behind the nearer layers, so no cut edge ever shows.
#include <cairo.h>

#include <algorithm>
#include <cstdint>

#include "tools/art/colour.h"
#include "tools/art/picture.h"

namespace cirrolux::art {

// A silhouette edge: the height of a skyline as a sum of gentle waves.
struct Wave {
  double Amplitude, Wavelength, Phase;
};
double Skyline(double x, double base, const Wave* waves, int count);

// 0 below 0, 1 above 1, and a smooth S between: how the ends of hills rise.
inline double Ease(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// Fills from an edge (y for each x) down to the bottom of the picture with a vertical gradient
// from colour upper at row top to colour lower at row bottom.
template <typename Edge>
void FillBelow(cairo_t* cr, double width, double height, Edge edge, double top, Rgb upper,
               double bottom, Rgb lower) {
  cairo_move_to(cr, 0, height);
  for (double x = 0; x <= width; x += 2) cairo_line_to(cr, x, edge(x));
  cairo_line_to(cr, width, edge(width));
  cairo_line_to(cr, width, height);
  cairo_close_path(cr);
  SetLinear(cr, 0, top, upper, 0, bottom, lower);
  cairo_fill(cr);
}

// Image 0: the farthest hills, two hazy ridges across the whole world (1600 x 400).
void PaintFarRange(cairo_t* cr, double width, double height);
// Image 5: the long wooded ridge of the west (800 x 400).
void PaintWoodedRidge(cairo_t* cr, double width, double height);
// Image 7: the village with its church tower on a low hill (420 x 410, drawn at y -20).
void PaintVillage(cairo_t* cr, double width, double height);
// Image 21: the windmill on its hill (360 x 410, drawn at y -20).
void PaintWindmillHill(cairo_t* cr, double width, double height);
// Image 6: a row of poplars on a rise at the east end of the world (251 x 390).
void PaintPoplarRow(cairo_t* cr, double width, double height);
// Image 19: the farm, nearer, in front of the middle fields (250 x 500).
void PaintFarm(cairo_t* cr, double width, double height);
// Image 20: a band of rolling fields, used at three depths (1200 x 200).
inline constexpr double kBandDip = 40;  // the lowest point of its crest, at both ends
void PaintGroundBand(Canvas& canvas);
// Image 10: near things with open gaps between them: trees, fences, a hay bale (2000 x 610).
void PaintNearScenery(cairo_t* cr, double width, double height);
// Image 11: a foreground hedge, opaque below its top mounds (250 x 110).
inline constexpr double kHedgeSolid = 42;  // rows below this are fully covered
void PaintBushes(cairo_t* cr, double width, double height);

}  // namespace cirrolux::art
