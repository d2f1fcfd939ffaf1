#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/art/flyers.h"
#include "tools/art/palette.h"
#include "tools/art/scatter.h"

namespace cirrolux::art {

namespace {

struct Blob {
  double X, Y, R;
};

double Smooth(double e0, double e1, double v) {
  const double t = std::clamp((v - e0) / (e1 - e0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// Fills the canvas with puffs seen as lit balls: each pixel takes the normal of the balls under it
// (the nearest surface weighs most, so the seams between puffs stay soft), is lit by the low sun
// in the upper left and darkens toward the flat base.
void PaintPuffs(Canvas& canvas, const std::vector<Blob>& blobs, double base, Rgb lit, Rgb shade,
                double haze) {
  const double lx = -0.5, ly = -0.62, lz = 0.6;  // toward the sun, roughly unit length
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      const double px = x + 0.5, py = y + 0.5;
      double cover = 0, nx = 0, ny = 0, nz = 0;
      for (const Blob& b : blobs) {
        const double dx = (px - b.X) / b.R, dy = (py - b.Y) / b.R;
        const double q = dx * dx + dy * dy;
        if (q >= 1) continue;
        const double dz = std::sqrt(1 - q);
        // A soft edge about a pixel and a half wide.
        cover = std::max(cover, std::clamp((1 - std::sqrt(q)) * b.R / 1.5, 0.0, 1.0));
        const double w = std::exp(dz * b.R * 0.12);
        nx += dx * w;
        ny += dy * w;
        nz += dz * w;
      }
      const double a = cover * Smooth(base + 1, base - 2, py);
      if (a <= 0) {
        canvas.Put(x, y, 0, 0, 0, 0);
        continue;
      }
      const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
      const double facing = (nx * lx + ny * ly + nz * lz) / len;
      // Light wraps a little round the shaded side, as it does in a cloud.
      double light = 0.45 + 0.55 * std::clamp((facing + 0.3) / 1.3, 0.0, 1.0);
      light -= 0.28 * Smooth(base - 22, base, py);  // the shaded underside
      const Rgb c = Hazed(Mix(shade, lit, std::clamp(light, 0.0, 1.0)), haze);
      canvas.Put(x, y, c.R, c.G, c.B, a);
    }
  }
  canvas.Changed();
}

}  // namespace

void PaintCloud(Canvas& canvas, uint64_t seed, CloudShape shape, double haze) {
  Scatter scatter(seed);
  const double w = canvas.Width(), h = canvas.Height();
  const double base = h - 5;
  std::vector<Blob> blobs;
  auto puff = [&](double x, double y, double r) {
    blobs.push_back({x + scatter.Between(-2, 2), y + scatter.Between(-1.5, 1.5), r});
  };
  if (shape == CloudShape::Bank) {
    // Higher and farther: a flat, broken bank of small tufts, three low heaps along a ragged base,
    // nothing like the big drift below it.
    for (int i = 0; i < 9; ++i) {
      const double r = h * scatter.Between(0.2, 0.26);
      puff(w * (0.12 + 0.095 * i), base - h * 0.14, r);
    }
    puff(w * 0.22, base - h * 0.36, h * 0.22);
    puff(w * 0.31, base - h * 0.46, h * 0.18);
    puff(w * 0.55, base - h * 0.4, h * 0.24);
    puff(w * 0.64, base - h * 0.52, h * 0.18);
    puff(w * 0.83, base - h * 0.34, h * 0.18);
  } else {
    // A long drift, higher at its west end and thinning to the east: a crowning heap over the
    // left third and a low, ragged tail.
    for (int i = 0; i < 12; ++i)
      puff(w * (0.08 + 0.076 * i), base - h * (0.2 - 0.008 * i), h * 0.2);
    for (int i = 0; i < 4; ++i) puff(w * (0.16 + 0.11 * i), base - h * 0.4, h * (0.27 - 0.02 * i));
    puff(w * 0.26, base - h * 0.62, h * 0.27);
    puff(w * 0.4, base - h * 0.58, h * 0.22);
    puff(w * 0.7, base - h * 0.34, h * 0.16);
    puff(w * 0.86, base - h * 0.26, h * 0.13);
  }
  PaintPuffs(canvas, blobs, base, Hex(0xFFFDF5), Hex(0xA3B8D2), haze);
}

void PaintSmoke(Canvas& canvas) {
  // Dark, sooty and as large as the picture allows, so that the trail of the falling craft reads
  // against the sky and the clouds.
  const double w = canvas.Width(), h = canvas.Height();
  const std::vector<Blob> blobs = {{w * 0.34, h * 0.6, w * 0.33},
                                   {w * 0.65, h * 0.57, w * 0.34},
                                   {w * 0.5, h * 0.36, w * 0.34},
                                   {w * 0.48, h * 0.66, w * 0.33}};
  PaintPuffs(canvas, blobs, h + 4, Hex(0x8C857C), Hex(0x2A2724), 0.0);
}

}  // namespace cirrolux::art
