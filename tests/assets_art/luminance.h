#pragma once
// Measures of how well a picture reads against what lies behind it: the relative luminance of a
// colour and the contrast ratio of two of them, as the common accessibility standards define
// them, and the pixels of a sprite near the edge of its silhouette.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace cirrolux::test {

// Relative luminance of an sRGB colour 0xRRGGBB: 0 for black, 1 for white, each channel made
// linear before the weighted sum.
double RelativeLuminance(uint32_t rgb);

// (lighter + 0.05) / (darker + 0.05): 1 for equal luminances, 21 for black against white.
double ContrastRatio(double a, double b);

// The middle value (the mean of the two middle ones for an even count); 0 when empty.
double Median(std::vector<double> values);

// A picture's pixels as 0xRRGGBB with a mask of the ones that are drawn.
struct Sprite {
  int Width = 0, Height = 0;
  std::vector<uint32_t> Rgb;  // row by row
  std::vector<bool> Mask;
  bool Drawn(int x, int y) const {
    return x >= 0 && y >= 0 && x < Width && y < Height && Mask[std::size_t(y * Width + x)];
  }
};

// The luminance of every drawn pixel inside the cell (x0, y0, w, h).
std::vector<double> CellLuminances(const Sprite& sprite, int x0, int y0, int w, int h);

// The luminance of the drawn pixels of the cell that lie within `depth` pixels (counted in steps
// to a side neighbour) of an undrawn pixel or of the cell's border: the band along the silhouette
// where the sprite meets what is behind it.
std::vector<double> SilhouetteLuminances(const Sprite& sprite, int x0, int y0, int w, int h,
                                         int depth);

}  // namespace cirrolux::test
