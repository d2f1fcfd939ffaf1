// The measures the art tests judge the pictures by, pinned to values the contrast standards give.
#include "tests/assets_art/luminance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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

TEST(Luminance, ColourMeasuresMatchTheirModels) {
  struct Case {
    uint32_t Rgb;
    double Saturation, Lightness;
  };
  const Case cases[] = {
      {0x000000, 0.0, 0.0},     {0xFFFFFF, 0.0, 100.0}, {0x777777, 0.0, 50.03},
      {0xFF0000, 1.0, 53.24},   {0x0000FF, 1.0, 32.30}, {0xFF8080, 0.498, 68.21},
      {0xC0A080, 0.333, 67.95},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.Rgb);
    EXPECT_NEAR(Saturation(c.Rgb), c.Saturation, 1e-3);
    EXPECT_NEAR(Lightness(c.Rgb), c.Lightness, 0.05);
  }
  EXPECT_EQ(DeltaE(0x3F7ED0, 0x3F7ED0), 0.0);
  EXPECT_NEAR(DeltaE(0x000000, 0xFFFFFF), 100.0, 0.01);
  EXPECT_NEAR(DeltaE(0xFF0000, 0x000000), 117.34, 0.05);  // red: L* 53.24, a* 80.09, b* 67.20
  EXPECT_NEAR(DeltaE(0xFF0000, 0x0000FF), 176.31, 0.1);
  EXPECT_EQ(MeanColour({}), 0u);
  EXPECT_EQ(MeanColour({0x102030}), 0x102030u);
  EXPECT_EQ(MeanColour({0x000000, 0xFFFFFF}), 0x808080u);  // 127.5 rounds up
  EXPECT_EQ(MeanColour({0xFF0000, 0x0000FF, 0x00FF00}), 0x555555u);
}

TEST(Luminance, InteriorAndSilhouetteShareTheDrawnPixels) {
  struct Case {
    bool Hole;
    int Depth;
    size_t Interior;
  };
  // The 6 x 6 square: 20 pixels on its outer ring, 12 on the next, 4 in the middle; a hole in
  // the middle takes one pixel and makes edges of its neighbours.
  const Case cases[] = {{false, 1, 16}, {false, 2, 4}, {false, 3, 0}, {true, 1, 11}, {true, 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "depth " << c.Depth << (c.Hole ? " with a hole" : ""));
    const Sprite s = Square(2, 2, 6, c.Hole);
    const size_t drawn = CellLuminances(s, 0, 0, 10, 10).size();
    EXPECT_EQ(InteriorLuminances(s, 0, 0, 10, 10, c.Depth).size(), c.Interior);
    EXPECT_EQ(InteriorLuminances(s, 0, 0, 10, 10, c.Depth).size() +
                  SilhouetteLuminances(s, 0, 0, 10, 10, c.Depth).size(),
              drawn);
  }
}

TEST(Luminance, LocalVariationIsTheSpreadWithinSmallBlocks) {
  // A plain square varies nowhere. Its one black corner pixel lies in one of the sixteen 3 x 3
  // blocks of a 6 x 6 square, whose nine values (one 0, eight 255) spread by 255 * sqrt(8) / 9.
  Sprite s = Square(2, 2, 6, false);
  EXPECT_NEAR(LocalVariation(s, 0, 0, 10, 10), 255 * std::sqrt(8.0) / 9 / 16, 1e-6);
  s.Rgb[size_t(2 * 10 + 2)] = 0xFFFFFF;
  EXPECT_NEAR(LocalVariation(s, 0, 0, 10, 10), 0.0, 1e-6);
  // A black and white checkerboard: every block holds four of one and five of the other.
  for (int y = 2; y < 8; ++y) {
    for (int x = 2; x < 8; ++x) s.Rgb[size_t(y * 10 + x)] = (x + y) % 2 != 0 ? 0x000000 : 0xFFFFFF;
  }
  EXPECT_NEAR(LocalVariation(s, 0, 0, 10, 10), 255 * std::sqrt(20.0) / 9, 1e-6);
  // Blocks reaching out of the cell or over an undrawn pixel do not count.
  EXPECT_NEAR(LocalVariation(s, 2, 2, 3, 3), 255 * std::sqrt(20.0) / 9, 1e-6);
  EXPECT_EQ(LocalVariation(s, 0, 0, 4, 10), 0.0);
  EXPECT_EQ(LocalVariation(s, 2, 2, 2, 6), 0.0);
}

TEST(Luminance, ColumnSpansRunFromTopToBottomOfEachColumn) {
  const Sprite s = Square(3, 1, 5, true);
  const std::vector<ColumnSpan> spans = ColumnSpans(s, 0, 0, 10, 10);
  ASSERT_EQ(spans.size(), 5u);
  for (size_t i = 0; i < spans.size(); ++i) {
    EXPECT_EQ(spans[i].X, int(3 + i));
    EXPECT_EQ(spans[i].Top, 1);  // the hole in the middle column changes neither end
    EXPECT_EQ(spans[i].Bottom, 5);
  }
  // Rows count from the cell's top; columns outside the cell are left out.
  const std::vector<ColumnSpan> cut = ColumnSpans(s, 4, 2, 3, 8);
  ASSERT_EQ(cut.size(), 3u);
  EXPECT_EQ(cut[0].X, 0);
  EXPECT_EQ(cut[0].Top, 0);
  EXPECT_EQ(cut[0].Bottom, 3);
}

}  // namespace
}  // namespace cirrolux::test
