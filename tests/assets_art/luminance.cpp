/*
 * Turns 0xRRGGBB pixels into linear light, luminance and CIE L*a*b* values, and measures
 * rectangular cells of a Sprite by scanning them row by row through Sprite::Drawn and the
 * row-major Rgb array. Lightness and DeltaE both go through ToLab, and every luminance goes
 * through Linear. SilhouetteLuminances and InteriorLuminances both call LuminancesAtSteps. It
 * first labels each cell pixel with its step distance from an undrawn pixel or the cell border,
 * using EdgeSteps, then keeps the luminances whose label falls in a range. Cell corners are sprite
 * coordinates, while ColumnSpan positions count from the cell's corner.
 */
#include "tests/assets_art/luminance.h"

#include <algorithm>
#include <cmath>

namespace cirrolux::test {

namespace {

// Scales a channel to 0..1 and removes the sRGB curve: channel 10 (0.039) is still on the linear
// segment, channel 11 (0.043) takes the 2.4 power, and 255 gives 1.
double Linear(uint32_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The CIE L*a*b* companding of a ratio to the white point.
double LabF(double t) {
  // kEdge is (6/29)^3; below it a straight line replaces the cube root, so a ratio of 0 maps to
  // 16/116 and L* comes out 0.
  constexpr double kEdge = 216.0 / 24389.0;
  constexpr double kSlope = 24389.0 / 27.0;
  return t > kEdge ? std::cbrt(t) : (kSlope * t + 16) / 116;
}

struct Lab {
  double L, A, B;
};

Lab ToLab(uint32_t rgb) {
  const double r = Linear((rgb >> 16) & 0xFF);
  const double g = Linear((rgb >> 8) & 0xFF);
  const double b = Linear(rgb & 0xFF);
  // sRGB primaries to XYZ, each divided by the D65 white.
  const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  // The white point's Y is 1, so y needs no division and equals RelativeLuminance of the same
  // colour.
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  const double fx = LabF(x);
  const double fy = LabF(y);
  const double fz = LabF(z);
  // White gives fy = 1 and L* = 100; black gives fy = 16/116 and L* = 0.
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// Steps from the outside of the cell's drawn pixels, counted to a side neighbour, up to `depth`;
// pixels farther in than that keep w + h, undrawn ones 0.
std::vector<int> EdgeSteps(const Sprite& sprite, int x0, int y0, int w, int h, int depth) {
  // big marks pixels no pass has reached yet; InteriorLuminances selects them with the range depth
  // + 1 .. w + h.
  const int big = w + h;
  std::vector<int> steps(size_t(w * h), big);
  auto at = [&](int x, int y) -> int& { return steps[size_t((y - y0) * w + (x - x0))]; };
  auto outside = [&](int x, int y) {
    return x < x0 || y < y0 || x >= x0 + w || y >= y0 + h || !sprite.Drawn(x, y);
  };
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) {
      // Undrawn cell pixels get 0, so first >= 1 in LuminancesAtSteps excludes them.
      if (outside(x, y)) at(x, y) = 0;
    }
  }
  for (int d = 1; d <= depth; ++d) {
    for (int y = y0; y < y0 + h; ++y) {
      for (int x = x0; x < x0 + w; ++x) {
        if (at(x, y) != big) continue;
        // The test is for exactly d - 1, so a pixel labelled earlier in this same pass cannot
        // spread d further. For a 6 x 6 square, pass 1 labels its 20 ring pixels, pass 2 the 12
        // inside them, and pass 3 the middle 4.
        const bool touches = (outside(x - 1, y) ? d == 1 : at(x - 1, y) == d - 1) ||
                             (outside(x + 1, y) ? d == 1 : at(x + 1, y) == d - 1) ||
                             (outside(x, y - 1) ? d == 1 : at(x, y - 1) == d - 1) ||
                             (outside(x, y + 1) ? d == 1 : at(x, y + 1) == d - 1);
        if (touches) at(x, y) = d;
      }
    }
  }
  return steps;
}

// The luminance of the cell's pixels whose step count lies in first..last.
std::vector<double> LuminancesAtSteps(const Sprite& sprite, int x0, int y0, int w, int h, int depth,
                                      int first, int last) {
  const std::vector<int> steps = EdgeSteps(sprite, x0, y0, w, h, depth);
  std::vector<double> out;
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) {
      const int s = steps[size_t((y - y0) * w + (x - x0))];
      if (s >= first && s <= last) {
        out.push_back(RelativeLuminance(sprite.Rgb[size_t(y * sprite.Width + x)]));
      }
    }
  }
  return out;
}

}  // namespace

double Saturation(uint32_t rgb) {
  const uint32_t r = (rgb >> 16) & 0xFF;
  const uint32_t g = (rgb >> 8) & 0xFF;
  const uint32_t b = rgb & 0xFF;
  const uint32_t high = std::max({r, g, b});
  const uint32_t low = std::min({r, g, b});
  // Black would divide by zero, hence the guard. For 0xFF8080 this gives (255 - 128) / 255 =
  // 0.498.
  return high == 0 ? 0.0 : double(high - low) / high;
}

double Lightness(uint32_t rgb) { return ToLab(rgb).L; }

double DeltaE(uint32_t a, uint32_t b) {
  const Lab p = ToLab(a);
  const Lab q = ToLab(b);
  return std::sqrt((p.L - q.L) * (p.L - q.L) + (p.A - q.A) * (p.A - q.A) +
                   (p.B - q.B) * (p.B - q.B));
}

uint32_t MeanColour(const std::vector<uint32_t>& colours) {
  if (colours.empty()) return 0;
  double sum[3] = {0, 0, 0};
  for (uint32_t c : colours) {
    // Shifts of 16, 8 and 0 pick R, G and B for i = 0, 1, 2.
    for (int i = 0; i < 3; ++i) sum[i] += (c >> (16 - 8 * i)) & 0xFF;
  }
  uint32_t out = 0;
  for (int i = 0; i < 3; ++i) {
    // lround rounds halves away from zero, so black and white average 127.5 to 128 (0x80).
    out |= uint32_t(std::lround(sum[i] / double(colours.size()))) << (16 - 8 * i);
  }
  return out;
}

double RelativeLuminance(uint32_t rgb) {
  return 0.2126 * Linear((rgb >> 16) & 0xFF) + 0.7152 * Linear((rgb >> 8) & 0xFF) +
         0.0722 * Linear(rgb & 0xFF);
}

double ContrastRatio(double a, double b) {
  // The 0.05 offset keeps black from dividing by zero; black against white gives 1.05 / 0.05 = 21.
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  const size_t mid = values.size() / 2;
  // nth_element puts the upper middle value at mid with everything not larger before it, so for an
  // even count the lower middle is the largest of that first half. For {4, 1, 3, 2}: mid is 2,
  // upper is 3, lower is 2, giving 2.5.
  std::nth_element(values.begin(), values.begin() + long(mid), values.end());
  if ((values.size() % 2) != 0u) return values[mid];
  const double upper = values[mid];
  const double lower = *std::max_element(values.begin(), values.begin() + long(mid));
  return (lower + upper) / 2;
}

std::vector<uint32_t> CellColours(const Sprite& sprite, int x0, int y0, int w, int h) {
  std::vector<uint32_t> out;
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) {
      if (sprite.Drawn(x, y)) out.push_back(sprite.Rgb[size_t(y * sprite.Width + x)]);
    }
  }
  return out;
}

std::vector<double> CellLuminances(const Sprite& sprite, int x0, int y0, int w, int h) {
  std::vector<double> out;
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) {
      if (sprite.Drawn(x, y))
        out.push_back(RelativeLuminance(sprite.Rgb[size_t(y * sprite.Width + x)]));
    }
  }
  return out;
}

std::vector<double> SilhouetteLuminances(const Sprite& sprite, int x0, int y0, int w, int h,
                                         int depth) {
  return LuminancesAtSteps(sprite, x0, y0, w, h, depth, 1, depth);
}

std::vector<double> InteriorLuminances(const Sprite& sprite, int x0, int y0, int w, int h,
                                       int depth) {
  return LuminancesAtSteps(sprite, x0, y0, w, h, depth, depth + 1, w + h);
}

double LocalVariation(const Sprite& sprite, int x0, int y0, int w, int h) {
  auto luma = [&](int x, int y) {
    const uint32_t c = sprite.Rgb[size_t(y * sprite.Width + x)];
    // Weights the raw 8-bit channels, without Linear, so values run 0..255.
    return 0.2126 * ((c >> 16) & 0xFF) + 0.7152 * ((c >> 8) & 0xFF) + 0.0722 * (c & 0xFF);
  };
  double sum = 0;
  int blocks = 0;
  // Block centres stay one pixel inside every cell edge, so each 3 x 3 block lies within the cell;
  // cells narrower than 3 yield no blocks.
  for (int y = y0 + 1; y + 1 < y0 + h; ++y) {
    for (int x = x0 + 1; x + 1 < x0 + w; ++x) {
      double values[9];
      int n = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          if (sprite.Drawn(x + dx, y + dy)) values[n++] = luma(x + dx, y + dy);
        }
      }
      // Only complete blocks go on, so all nine values the loops below read have been filled.
      if (n < 9) continue;
      double mean = 0;
      double spread = 0;
      for (double v : values) mean += v / 9;
      // Population variance over the nine values.
      for (double v : values) spread += (v - mean) * (v - mean) / 9;
      sum += std::sqrt(spread);
      ++blocks;
    }
  }
  return blocks != 0 ? sum / blocks : 0.0;
}

std::vector<ColumnSpan> ColumnSpans(const Sprite& sprite, int x0, int y0, int w, int h) {
  std::vector<ColumnSpan> out;
  for (int x = x0; x < x0 + w; ++x) {
    // Top stays -1 until a drawn pixel is seen; undrawn pixels between the ends leave Top and
    // Bottom unchanged.
    ColumnSpan span{x - x0, -1, -1};
    for (int y = y0; y < y0 + h; ++y) {
      if (!sprite.Drawn(x, y)) continue;
      if (span.Top < 0) span.Top = y - y0;
      span.Bottom = y - y0;
    }
    if (span.Top >= 0) out.push_back(span);
  }
  return out;
}

}  // namespace cirrolux::test
