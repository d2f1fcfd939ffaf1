#include "tests/assets_art/luminance.h"

#include <algorithm>
#include <cmath>

namespace cirrolux::test {

namespace {

double Linear(uint32_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double RelativeLuminance(uint32_t rgb) {
  return 0.2126 * Linear((rgb >> 16) & 0xFF) + 0.7152 * Linear((rgb >> 8) & 0xFF) +
         0.0722 * Linear(rgb & 0xFF);
}

double ContrastRatio(double a, double b) {
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  const size_t mid = values.size() / 2;
  std::nth_element(values.begin(), values.begin() + long(mid), values.end());
  if (values.size() % 2) return values[mid];
  const double upper = values[mid];
  const double lower = *std::max_element(values.begin(), values.begin() + long(mid));
  return (lower + upper) / 2;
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
  // Steps from the outside, spreading one side neighbour at a time from the undrawn pixels and
  // the cell's border.
  const int big = w + h;
  std::vector<int> steps(size_t(w * h), big);
  auto at = [&](int x, int y) -> int& { return steps[size_t((y - y0) * w + (x - x0))]; };
  auto outside = [&](int x, int y) {
    return x < x0 || y < y0 || x >= x0 + w || y >= y0 + h || !sprite.Drawn(x, y);
  };
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) {
      if (outside(x, y)) at(x, y) = 0;
    }
  }
  for (int d = 1; d <= depth; ++d) {
    for (int y = y0; y < y0 + h; ++y) {
      for (int x = x0; x < x0 + w; ++x) {
        if (at(x, y) != big) continue;
        const bool touches = (outside(x - 1, y) ? d == 1 : at(x - 1, y) == d - 1) ||
                             (outside(x + 1, y) ? d == 1 : at(x + 1, y) == d - 1) ||
                             (outside(x, y - 1) ? d == 1 : at(x, y - 1) == d - 1) ||
                             (outside(x, y + 1) ? d == 1 : at(x, y + 1) == d - 1);
        if (touches) at(x, y) = d;
      }
    }
  }
  std::vector<double> out;
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) {
      const int s = at(x, y);
      if (s >= 1 && s <= depth) {
        out.push_back(RelativeLuminance(sprite.Rgb[size_t(y * sprite.Width + x)]));
      }
    }
  }
  return out;
}

}  // namespace cirrolux::test
