#pragma once
// Drawing helpers shared by the painters: sunlit fills, outlines and rims, round trees.
#include <cairo.h>

#include <cmath>

#include "tools/art/colour.h"

namespace cirrolux::art {

// Adds an ellipse, or an arc of one from angle a0 to a1, to the current path.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double a0 = 0,
             double a1 = 2 * M_PI);

// Adds a rectangle with corners rounded to radius r to the current path.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);

// One leaf: a small oval at (x, y) turned by angle, coloured by its share of sun (0 in shade,
// 1 in full sun) from dark through leaf to light.
void Leaf(cairo_t* cr, double x, double y, double angle, double rx, double ry, Rgb dark, Rgb leaf,
          Rgb light, double sun, double alpha = 1);

// Fills the current path (kept) with a gradient from a lit version of c at its upper-left corner
// to a shaded version at its lower-right, as the low sun in the upper left lights it.
void FillLit(cairo_t* cr, Rgb c, double light = 0.25, double shade = 0.78);

// Strokes the current path (kept) with a darker version of its own colour, width in user units.
void Outline(cairo_t* cr, Rgb c, double width, double darkness = 0.5);

// A light rim along the upper-left edge of the current path (kept): the part of a band just
// inside the edge that faces the sun.
void Rim(cairo_t* cr, Rgb light, double width);

// A broadleaf tree: trunk standing on (x, ground), crown of the given height and width made of
// overlapping lit balls. haze mixes it toward the horizon; seed varies the crown.
void PaintTree(cairo_t* cr, double x, double ground, double height, double width, double haze,
               uint64_t seed);

// A columnar poplar standing on (x, ground).
void PaintPoplar(cairo_t* cr, double x, double ground, double height, double width, double haze,
                 uint64_t seed);

}  // namespace cirrolux::art
