// Hills and fields: the far range, the wooded ridge and the band of fields.
#include "tools/art/landscape.h"

#include <algorithm>
#include <cmath>

#include "tools/art/palette.h"
#include "tools/art/scatter.h"
#include "tools/art/shapes.h"

namespace cirrolux::art {

double Skyline(double x, double base, const Wave* waves, int count) {
  double y = base;
  for (int i = 0; i < count; ++i) {
    y += waves[i].Amplitude * std::sin(2 * M_PI * x / waves[i].Wavelength + waves[i].Phase);
  }
  return y;
}

void PaintFarRange(cairo_t* cr, double width, double height) {
  static constexpr Wave kFar[] = {{22, 710, 0.4}, {11, 260, 1.9}, {5, 97, 0.2}};
  static constexpr Wave kNear[] = {{14, 530, 2.6}, {8, 190, 0.7}, {3, 61, 1.1}};
  auto far = [](double x) { return Skyline(x, 252, kFar, 3); };
  auto near = [](double x) { return Skyline(x, 292, kNear, 3); };
  const Rgb blue = Hazed(Hex(0x5C7FA6), kFarthest);
  FillBelow(cr, width, height, far, 225, Tint(blue, 0.12), 330, Shade(blue, 0.96));
  // No light rim on these: at this distance the haze swallows it, and against the dusk sky any
  // edge lighter than the ridge would read as a seam.
  const Rgb green = Hazed(Hex(0x4F7E62), kFarthest - 0.1);
  FillBelow(cr, width, height, near, 270, Tint(green, 0.1), 360, Shade(green, 0.92));
  // Far woods on the nearer ridge: loose groups of faint crowns.
  Scatter scatter(0x0F0A);
  for (double x = 8; x < width; x += scatter.Between(20, 70)) {
    const int group = int(scatter.Between(1, 6));
    for (int i = 0; i < group; ++i) {
      const double tx = x + i * scatter.Between(4, 7);
      const double y = near(tx) + scatter.Between(3, 16);
      cairo_arc(cr, tx, y, scatter.Between(2.2, 3.4), 0, 2 * M_PI);
      SetColour(cr, Shade(green, 0.92));
      cairo_fill(cr);
    }
  }
}

void PaintWoodedRidge(cairo_t* cr, double width, double height) {
  static constexpr Wave kRidge[] = {{9, 370, 0.9}, {5, 140, 2.2}};
  const double bottom = height - 10;
  auto ridge = [&](double x) {
    // A long hill: rising from below the fields at both ends to a wooded back.
    const double lift = Ease(x / 190) * Ease((width - x) / 210);
    return bottom - lift * (bottom - Skyline(x, 300, kRidge, 2));
  };
  const Rgb leaf = Hazed(kLeaf, kFar);
  const Rgb light = Hazed(kLeafLight, kFar);
  const Rgb dark = Hazed(kLeafDark, kFar);
  FillBelow(cr, width, height, ridge, 290, leaf, 380, Shade(leaf, 0.9));
  // The wood: rows of crowns along the ridge, each lit from the upper left.
  Scatter scatter(0x5A5A);
  for (int row = 0; row < 3; ++row) {
    for (double x = 6; x < width - 6; x += scatter.Between(7, 12)) {
      const double top = ridge(x);
      if (top > bottom - 6) continue;
      const double y = top + 4 + row * 9 + scatter.Between(-2, 2);
      const double r = scatter.Between(4.5, 7.0) - row * 0.6;
      cairo_arc(cr, x, y, r, 0, 2 * M_PI);
      cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.4, y - r * 0.5, 0.5, x, y, r);
      const Rgb hi = Mix(leaf, light, 0.7 - row * 0.2);
      const Rgb lo = Mix(dark, leaf, 0.4);
      cairo_pattern_add_color_stop_rgb(p, 0, hi.R, hi.G, hi.B);
      cairo_pattern_add_color_stop_rgb(p, 1, lo.R, lo.G, lo.B);
      cairo_set_source(cr, p);
      cairo_fill(cr);
      cairo_pattern_destroy(p);
    }
  }
}

void PaintGroundBand(Canvas& canvas) {
  cairo_t* cr = canvas.Cr();
  const double width = canvas.Width();
  static constexpr Wave kRoll[] = {{9, 520, 0.3}, {5, 230, 1.7}, {2.5, 97, 0.6}};
  // The crest: lowest (kBandDip) at both ends, so where two copies overlap the later one rises
  // from behind the earlier one instead of showing a cut edge.
  auto crest = [&](double x) {
    const double lift = Ease(x / 110) * Ease((width - x) / 110);
    return kBandDip - lift * (kBandDip - Skyline(x, 22, kRoll, 3));
  };
  // Fields between boundaries that run from the crest down and away, each with its own tone and,
  // on some, the stripes of mowing or crop rows following the boundaries.
  struct Field {
    double Start;  // where its left boundary meets the crest
    double Slant;  // how far the boundary moves per pixel down
    Rgb Tone;
    bool Striped;
  };
  static constexpr Field kFields[] = {
      {-400, 0.0, Hex(0x84B84C), false}, {170, 0.9, Hex(0x94C254), true},
      {390, -0.7, Hex(0x7CB24A), false}, {610, 1.1, Hex(0x9EC55E), true},
      {800, -0.8, Hex(0x82B850), false}, {1010, 0.8, Hex(0x90BE52), true}};
  auto field = [&](double x, double d) {
    int f = 0;
    for (int i = 1; i < 6; ++i) {
      if (x >= kFields[i].Start + d * kFields[i].Slant) f = i;
    }
    return f;
  };
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      const double c = crest(x + 0.5);
      const double cover = std::clamp(y + 1.0 - c, 0.0, 1.0);
      if (cover <= 0) {
        canvas.Put(x, y, 0, 0, 0, 0);
        continue;
      }
      const double d = std::max(0.0, y + 0.5 - c);
      const Field& f = kFields[field(x + 0.5, d)];
      // The base colour depends on the row alone, so where one copy of the band ends over
      // another the two agree and no seam shows.
      const double row = y + 0.5;
      Rgb colour = Mix(Mix(f.Tone, kGrassLight, 0.45), f.Tone, Ease(row / 50));
      colour = Mix(colour, Shade(kGrassDeep, 0.85), Ease((row - 45) / 110));
      if (f.Striped && d > 3) {
        const double along = x + 0.5 - f.Start - d * f.Slant;
        if (int(std::floor(along / 9)) % 2 == 0) colour = Shade(colour, 0.94);
      }
      // Flanks that rise to the right face the low sun; those falling to the right are in shade.
      const double slope = (crest(x + 3) - crest(x - 3)) / 6;
      const double near = 1 - Ease(d / 45);
      colour = slope < 0 ? Mix(colour, kSunlight, std::min(0.35, -slope * 0.9) * near)
                         : Mix(colour, Shade(colour, 0.8), std::min(1.0, slope * 2.5) * near);
      // The sunlit rim along the crest.
      if (d < 2.5) colour = Mix(colour, Mix(kGrassLight, kSunlight, 0.5), 0.7);
      canvas.Put(x, y, colour.R, colour.G, colour.B, cover);
    }
  }
  canvas.Changed();

  // Hedges along the contour a little below the crest, and a few small trees on it.
  Scatter scatter(0x4ED6E);
  const double hedges[][2] = {{130, 260}, {470, 560}, {700, 830}, {930, 1010}};
  for (const auto& h : hedges) {
    const double depth = scatter.Between(13, 19);
    for (double x = h[0]; x < h[1]; x += scatter.Between(3, 7)) {
      // Clumps of shrubs of uneven size, now and then a gap.
      if (scatter.Between(0, 1) < 0.12) {
        x += scatter.Between(4, 10);
        continue;
      }
      const double r = scatter.Between(2.2, 5.0);
      const double y = crest(x) + depth - r * 0.4 + scatter.Between(-0.8, 0.8);
      cairo_arc(cr, x, y, r, 0, 2 * M_PI);
      SetColour(cr, Mix(kLeafDark, kLeaf, scatter.Between(0.15, 0.45)));
      cairo_fill(cr);
      if (r > 3.4) {
        cairo_arc(cr, x - r * 0.3, y - r * 0.35, r * 0.5, 0, 2 * M_PI);
        SetColour(cr, Mix(kLeaf, kLeafLight, 0.5), 0.7);
        cairo_fill(cr);
      }
    }
  }
  // Small trees where the crest lies low enough for them to fit under the picture's top, their
  // shadows falling to the right.
  int placed = 0;
  for (double x = 140; x < width - 140 && placed < 6; x += 6) {
    const double g = crest(x) + 3;
    if (g < 31) continue;
    const double h = std::min(30.0, g - 1);
    Ellipse(cr, x + 12, g + 1.5, 13, 2.5);
    SetColour(cr, kGrassDeep, 0.55);
    cairo_fill(cr);
    PaintTree(cr, x, g, h, h * 0.72, kNearish, uint64_t(x * 7));
    ++placed;
    x += 150;
  }
}

}  // namespace cirrolux::art
