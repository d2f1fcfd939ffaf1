#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/art/flyers.h"
#include "tools/art/palette.h"
#include "tools/art/scatter.h"

namespace cirrolux::art {

namespace {

struct Blob {
  double x, y, r;
};

double Smooth(double e0, double e1, double v) {
  const double t = std::clamp((v - e0) / (e1 - e0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

double Density(const std::vector<Blob>& blobs, double x, double y) {
  double d = 0;
  for (const Blob& b : blobs) {
    const double dx = (x - b.x) / b.r;
    const double dy = (y - b.y) / b.r;
    d += std::exp(-(dx * dx + dy * dy) * 1.6);
  }
  return d;
}

// Fills the canvas from a density field: coverage from the density, brightness from how much the
// surface faces the sun in the upper left, darker toward the flat base.
void PaintPuffs(Canvas& canvas, const std::vector<Blob>& blobs, double base, Rgb lit, Rgb shade,
                double haze) {
  const double lx = -0.62, ly = -0.78;
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      const double px = x + 0.5, py = y + 0.5;
      const double d = Density(blobs, px, py);
      double a = Smooth(0.28, 0.62, d) * Smooth(base + 3, base - 5, py);
      if (a <= 0) {
        canvas.Put(x, y, 0, 0, 0, 0);
        continue;
      }
      const double gx = Density(blobs, px + 1.5, py) - Density(blobs, px - 1.5, py);
      const double gy = Density(blobs, px, py + 1.5) - Density(blobs, px, py - 1.5);
      const double len = std::hypot(gx, gy) + 1e-6;
      // The outward normal points down the density slope.
      const double facing = (-gx / len) * lx + (-gy / len) * ly;
      const double depth = Smooth(0.3, 2.2, d);  // how far inside the cloud
      double light = 0.62 + 0.38 * facing * (1 - 0.55 * depth);
      light -= 0.30 * Smooth(base - 30, base, py);  // the shaded underside
      light = std::clamp(light + 0.12, 0.0, 1.0);
      const Rgb c = Hazed(Mix(shade, lit, light), haze);
      a = std::min(1.0, a);
      canvas.Put(x, y, c.r, c.g, c.b, a);
    }
  }
  canvas.Changed();
}

}  // namespace

void PaintCloud(Canvas& canvas, uint64_t seed, bool towering, double haze) {
  Scatter scatter(seed);
  const double w = canvas.width(), h = canvas.height();
  const double base = h - 7;
  std::vector<Blob> blobs;
  if (towering) {
    // A compact heap: a few base puffs and a tall crown left of centre, toward the sun.
    for (int i = 0; i < 5; ++i) {
      const double t = (i + 0.5) / 5;
      const double r = h * (0.2 + 0.12 * std::sin(t * M_PI)) * scatter.Between(0.9, 1.1);
      blobs.push_back({w * (0.14 + 0.72 * t), base - r * 0.7, r});
    }
    blobs.push_back({w * 0.42, base - h * 0.5, h * 0.34});
    blobs.push_back({w * 0.56, base - h * 0.4, h * 0.3});
    blobs.push_back({w * 0.34, base - h * 0.3, h * 0.26});
  } else {
    // A long drift: a row of puffs along the base, higher in the middle, with a few crowning ones.
    const int count = 8;
    for (int i = 0; i < count; ++i) {
      const double t = (i + 0.5) / count;
      const double bulge = std::sin(t * M_PI);
      const double r = h * (0.18 + 0.14 * bulge) * scatter.Between(0.8, 1.15);
      blobs.push_back({w * (0.08 + 0.84 * t) + scatter.Between(-4, 4), base - r * 0.7, r});
    }
    for (int i = 0; i < 4; ++i) {
      const double t = 0.22 + 0.56 * (i + scatter.Between(0.2, 0.8)) / 4;
      const double r = h * scatter.Between(0.22, 0.3);
      blobs.push_back({w * t, base - h * 0.36 - r * 0.3, r});
    }
  }
  PaintPuffs(canvas, blobs, base, Hex(0xFFFDF5), Hex(0xA9BED6), haze);
}

void PaintSmoke(Canvas& canvas) {
  const double w = canvas.width(), h = canvas.height();
  const std::vector<Blob> blobs = {
      {w * 0.36, h * 0.42, w * 0.36}, {w * 0.64, h * 0.4, w * 0.34}, {w * 0.5, h * 0.64, w * 0.34}};
  PaintPuffs(canvas, blobs, h + 4, Hex(0xD2CCC3), Hex(0x57524C), 0.0);
}

}  // namespace cirrolux::art
