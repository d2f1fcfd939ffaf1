// The measures the art tests judge the pictures by, pinned to values the contrast standards give.
#include "tests/assets_art/luminance.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace cirrolux::test {
namespace {

TEST(Luminance, MatchesTheStandardsFigures) {
  struct Case {
    uint32_t Rgb;
    double Luminance;
  };
  const Case cases[] = {
      {0x000000, 0.0},    {0xFFFFFF, 1.0},    {0xFF0000, 0.2126}, {0x00FF00, 0.7152},
      {0x0000FF, 0.0722}, {0x777777, 0.1845}, {0x808080, 0.2159},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(RelativeLuminance(c.Rgb), c.Luminance, 5e-4) << std::hex << c.Rgb;
  }
}

TEST(Luminance, ContrastRatiosRunFromOneToTwentyOne) {
  EXPECT_NEAR(ContrastRatio(0.0, 1.0), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(1.0, 0.0), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(0.3, 0.3), 1.0, 1e-9);
  // Grey #777 on white is the usual example of a ratio just under 4.5.
  EXPECT_NEAR(ContrastRatio(RelativeLuminance(0x777777), 1.0), 4.48, 0.01);
  EXPECT_NEAR(ContrastRatio(RelativeLuminance(0xFF0000), 1.0), 4.0, 0.01);
}

TEST(Luminance, MedianTakesTheMiddle) {
  EXPECT_EQ(Median({}), 0.0);
  EXPECT_EQ(Median({5}), 5.0);
  EXPECT_EQ(Median({3, 1, 2}), 2.0);
  EXPECT_EQ(Median({4, 1, 3, 2}), 2.5);
  EXPECT_EQ(Median({9, 9, 1, 9, 1}), 9.0);
}

// A 10 x 10 cell with a drawn square (white, or black at one pixel) and an optional hole.
Sprite Square(int left, int top, int side, bool hole) {
  Sprite s;
  s.Width = s.Height = 10;
  s.Rgb.assign(100, 0xFFFFFF);
  s.Mask.assign(100, false);
  for (int y = top; y < top + side; ++y) {
    for (int x = left; x < left + side; ++x) s.Mask[size_t(y * 10 + x)] = true;
  }
  if (hole) s.Mask[size_t((top + side / 2) * 10 + left + side / 2)] = false;
  s.Rgb[size_t(top * 10 + left)] = 0x000000;
  return s;
}

TEST(Luminance, TheSilhouetteIsTheBandAlongTheEdge) {
  struct Case {
    int Left, Top, Side;
    bool Hole;
    int Depth;
    size_t Pixels;
  };
  const Case cases[] = {
      {2, 2, 6, false, 1, 20},   // the outer ring of a 6 x 6 square
      {2, 2, 6, false, 2, 32},   // and the ring inside it
      {2, 2, 6, false, 3, 36},   // the whole square
      {0, 0, 10, false, 1, 36},  // the cell's border counts as an edge
      {1, 1, 7, true, 1, 28},    // a hole has an edge of its own: 24 outside, 4 round it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Side << " px, depth " << c.Depth);
    const Sprite s = Square(c.Left, c.Top, c.Side, c.Hole);
    const std::vector<double> edge = SilhouetteLuminances(s, 0, 0, 10, 10, c.Depth);
    EXPECT_EQ(edge.size(), c.Pixels);
    // The one black pixel sits in the corner of the square, on the edge.
    EXPECT_EQ(std::count(edge.begin(), edge.end(), 0.0), 1);
  }
  const Sprite s = Square(2, 2, 6, false);
  EXPECT_EQ(CellLuminances(s, 0, 0, 10, 10).size(), 36u);
  EXPECT_EQ(CellLuminances(s, 0, 0, 5, 5).size(), 9u);
  // A cell that cuts the square: its border is an edge too.
  EXPECT_EQ(SilhouetteLuminances(s, 0, 0, 5, 5, 1).size(), 8u);
}

}  // namespace
}  // namespace cirrolux::test
