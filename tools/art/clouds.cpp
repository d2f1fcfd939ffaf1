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
// in the upper left and darkens toward its base. The base is cut at base(x) for each column, so a
// ragged base gives a ragged underside.
template <typename Base>
void PaintPuffs(Canvas& canvas, const std::vector<Blob>& blobs, Base base, Rgb lit, Rgb shade,
                double haze) {
  // toward the sun, roughly unit length
  const double lx = -0.5;
  const double ly = -0.62;
  const double lz = 0.6;
  for (int x = 0; x < canvas.Width(); ++x) {
    const double px = x + 0.5;
    const double bottom = base(px);
    for (int y = 0; y < canvas.Height(); ++y) {
      const double py = y + 0.5;
      double cover = 0;
      double nx = 0;
      double ny = 0;
      double nz = 0;
      for (const Blob& b : blobs) {
        const double dx = (px - b.X) / b.R;
        const double dy = (py - b.Y) / b.R;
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
      const double a = cover * Smooth(bottom + 0.5, bottom - 1, py);
      if (a <= 0) {
        canvas.Put(x, y, 0, 0, 0, 0);
        continue;
      }
      const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
      const double facing = (nx * lx + ny * ly + nz * lz) / len;
      // Light wraps a little round the shaded side, as it does in a cloud.
      double light = 0.45 + 0.55 * std::clamp((facing + 0.3) / 1.3, 0.0, 1.0);
      light -= 0.3 * Smooth(bottom - 20, bottom, py);  // the shaded underside
      const Rgb c = Hazed(Mix(shade, lit, std::clamp(light, 0.0, 1.0)), haze);
      canvas.Put(x, y, c.R, c.G, c.B, a);
    }
  }
  canvas.Changed();
}

}  // namespace

void PaintCloud(Canvas& canvas, uint64_t seed, CloudShape shape, double haze) {
  Scatter scatter(seed);
  const double w = canvas.Width();
  const double h = canvas.Height();
  std::vector<Blob> blobs;
  auto puff = [&](double x, double y, double r) {
    blobs.push_back({x + scatter.Between(-2, 2), y + scatter.Between(-1.5, 1.5), r});
  };
  // The underside is not a shelf: it dips and rises along the cloud, each heap sagging a little
  // under its own weight, with small ripples between.
  struct Sag {
    double X, Width, Depth;
  };
  std::vector<Sag> sags;
  double level = 0;
  if (shape == CloudShape::Bank) {
    // Higher and farther: a long, low bank broken into three drifting groups of small tufts, each
    // group with a base of its own.
    level = h - 14;
    const double groups[][3] = {{0.05, 0.37, -3}, {0.43, 0.69, 2}, {0.74, 0.96, -1}};
    for (const auto& g : groups) {
      const double from = w * g[0];
      const double to = w * g[1];
      const double gy = level + g[2];
      for (double x = from + 6; x < to - 4; x += scatter.Between(7, 11)) {
        puff(x, gy - scatter.Between(2, 7), h * scatter.Between(0.14, 0.2));
      }
      const double mid = (from + to) / 2;
      puff(mid - (to - from) * 0.15, gy - h * 0.3, h * scatter.Between(0.18, 0.24));
      puff(mid + (to - from) * 0.12, gy - h * 0.22, h * scatter.Between(0.14, 0.19));
      sags.push_back({mid, (to - from) * 0.5, g[2] + 3});
    }
  } else {
    // Lower and nearer: one towering heap west of the middle with a shoulder to the east and a
    // few stragglers at both ends.
    level = h - 8;
    puff(w * 0.36, level - h * 0.46, h * 0.36);
    puff(w * 0.24, level - h * 0.3, h * 0.28);
    puff(w * 0.5, level - h * 0.34, h * 0.3);
    puff(w * 0.3, level - h * 0.62, h * 0.24);
    puff(w * 0.44, level - h * 0.66, h * 0.2);
    puff(w * 0.64, level - h * 0.26, h * 0.24);
    puff(w * 0.75, level - h * 0.2, h * 0.18);
    puff(w * 0.14, level - h * 0.16, h * 0.17);
    puff(w * 0.86, level - h * 0.12, h * 0.12);
    for (int i = 0; i < 8; ++i) puff(w * (0.12 + 0.1 * i), level - h * 0.02, h * 0.14);
    sags.push_back({w * 0.36, w * 0.22, 4});
    sags.push_back({w * 0.64, w * 0.12, 2});
  }
  const double phase = scatter.Between(0, 2 * M_PI);
  auto base = [&](double x) {
    double y = level + 2.2 * std::sin(x / 9.0 + phase) + 1.4 * std::sin(x / 3.7 + 2 * phase) +
               1.2 * std::sin(x / 23.0 + 3 * phase);
    for (const Sag& s : sags) {
      const double t = (x - s.X) / s.Width;
      if (std::abs(t) < 1) y += s.Depth * 0.5 * (1 + std::cos(M_PI * t));
    }
    return y;
  };
  // Undersides in a neutral grey, neither the blue of the morning nor the warmth of the dusk.
  PaintPuffs(canvas, blobs, base, Hex(0xFFFDF7), Hex(0xA8A4A4), haze);
}

void PaintSmoke(Canvas& canvas) {
  // Soft grey-white smoke round a darker, sooty core: a clump of small wisps of uneven size, so
  // that its edge is ragged and some of the picture stays clear.
  const double w = canvas.Width();
  const double h = canvas.Height();
  struct Wisp {
    double X, Y, R;
  };
  static constexpr Wisp kWisps[] = {{0.5, 0.5, 0.4},    {0.3, 0.6, 0.27},   {0.68, 0.4, 0.27},
                                    {0.42, 0.28, 0.22}, {0.7, 0.7, 0.22},   {0.2, 0.38, 0.17},
                                    {0.56, 0.8, 0.17},  {0.85, 0.56, 0.13}, {0.28, 0.82, 0.13}};
  // toward the sun, in the picture's plane
  const double lx = -0.5;
  const double ly = -0.62;
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      const double px = (x + 0.5) / w;
      const double py = (y + 0.5) / h;
      double density = 0;
      double lit = 0;
      for (const Wisp& s : kWisps) {
        const double dx = (px - s.X) / s.R;
        const double dy = (py - s.Y) / s.R;
        const double q = dx * dx + dy * dy;
        if (q >= 1) continue;
        const double d = (1 - q) * (1 - q);
        density += d;
        lit += d * std::clamp(0.5 - 0.5 * (dx * lx + dy * ly), 0.0, 1.0);
      }
      if (density <= 0.05) {
        canvas.Put(x, y, 0, 0, 0, 0);
        continue;
      }
      const double a = std::clamp((density - 0.05) / 0.35, 0.0, 1.0);
      // Thin smoke is pale and lit; where it is thick, the soot shows dark.
      const double centre = std::hypot(px - 0.5, py - 0.55) / 0.34;
      const double core = 0.85 * Smooth(1, 0.1, centre) * Smooth(0.4, 1.2, density);
      const Rgb pale = Mix(Hex(0x9C9894), Hex(0xE8E4DE), lit / density);
      const Rgb c = Mix(pale, Hex(0x5A5652), core);
      canvas.Put(x, y, c.R, c.G, c.B, a);
    }
  }
  canvas.Changed();
}

}  // namespace cirrolux::art
