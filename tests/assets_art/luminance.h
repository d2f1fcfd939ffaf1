#pragma once
// Measures of how well a picture reads against what lies behind it: the relative luminance of a
// colour and the contrast ratio of two of them, as the common accessibility standards define
// them, colour difference and saturation, the pixels of a sprite near the edge of its silhouette
// and away from it, how busy a texture is, and where a sprite's columns begin and end.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace cirrolux::test {

// Relative luminance of an sRGB colour 0xRRGGBB: 0 for black, 1 for white, each channel made
// linear before the weighted sum.
double RelativeLuminance(uint32_t rgb);

// (lighter + 0.05) / (darker + 0.05): 1 for equal luminances, 21 for black against white.
double ContrastRatio(double a, double b);

// Saturation as the HSV model takes it: (max - min) / max of the channels; 0 for greys.
double Saturation(uint32_t rgb);

// The distance of two sRGB colours in CIE L*a*b* (D65 white; the 1976 formula): about 2.3 is
// the smallest difference the eye notices, and colours 20 apart read as clearly different.
double Lightness(uint32_t rgb);  // L*, 0 for black to 100 for white
double DeltaE(uint32_t a, uint32_t b);

// Each channel averaged over the colours, rounded; 0 when there are none.
uint32_t MeanColour(const std::vector<uint32_t>& colours);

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

// The colour and the luminance of every drawn pixel inside the cell (x0, y0, w, h).
std::vector<uint32_t> CellColours(const Sprite& sprite, int x0, int y0, int w, int h);
std::vector<double> CellLuminances(const Sprite& sprite, int x0, int y0, int w, int h);

// The luminance of the drawn pixels of the cell that lie within `depth` pixels (counted in steps
// to a side neighbour) of an undrawn pixel or of the cell's border: the band along the silhouette
// where the sprite meets what is behind it.
std::vector<double> SilhouetteLuminances(const Sprite& sprite, int x0, int y0, int w, int h,
                                         int depth);
// The luminance of the drawn pixels of the cell farther in than `depth`: what the band holds in.
std::vector<double> InteriorLuminances(const Sprite& sprite, int x0, int y0, int w, int h,
                                       int depth);

// How busy a texture is: the standard deviation of luma (0.2126 R + 0.7152 G + 0.0722 B of the
// 8-bit channels) over each 3 x 3 block of drawn pixels inside the cell, averaged over the
// blocks; 0 when there are none.
double LocalVariation(const Sprite& sprite, int x0, int y0, int w, int h);

// For every column of the cell that has a drawn pixel, the rows (from the cell's top) of its
// topmost and its lowest drawn pixel.
struct ColumnSpan {
  int X, Top, Bottom;
};
std::vector<ColumnSpan> ColumnSpans(const Sprite& sprite, int x0, int y0, int w, int h);

}  // namespace cirrolux::test
