// Drawing sprites onto the back surface: pattern cells, clipping at every edge, the transparent
// colour left out, missing patterns drawing nothing.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/sprite.h"
#include "tests/platform_display/case_name.h"

namespace cirrolux {
namespace {

constexpr uint16_t kKey = 0xF81F;         // magenta
constexpr uint16_t kBackground = 0x1111;  // what the surface holds before drawing
constexpr int kTargetW = 8;
constexpr int kTargetH = 6;

// A 7 x 5 picture cut into 3 x 2 cells: 2 x 2 whole cells, a column and a row left over. Every
// pixel is distinct; a diagonal of each cell and a few more are the key.
Sprite CellPicture(bool transparent) {
  constexpr int kWidth = 7;
  constexpr int kHeight = 5;
  std::vector<uint16_t> pixels(static_cast<size_t>(kWidth) * kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const bool keyed = (x % 3) == (y % 2) || (x == 2 && y == 3);
      pixels[y * kWidth + x] = keyed ? kKey : static_cast<uint16_t>(0x0100 * (y + 1) + x + 1);
    }
  }
  return MakeSprite(pixels, kWidth, kHeight, 3, 2, kKey, transparent);
}

// What a plain pixel-by-pixel copy gives: the reference for the run-based drawing.
std::vector<uint16_t> Reference(const Sprite& s, int pattern, int64_t x, int64_t y) {
  std::vector<uint16_t> out(static_cast<size_t>(kTargetW) * kTargetH, kBackground);
  if (pattern < 0 || pattern >= s.PatternCount()) return out;
  const int left = (pattern % s.Columns) * s.PatternWidth;
  const int top = (pattern / s.Columns) * s.PatternHeight;
  for (int cy = 0; cy < s.PatternHeight; ++cy) {
    for (int cx = 0; cx < s.PatternWidth; ++cx) {
      const int64_t tx = x + cx;
      const int64_t ty = y + cy;
      const uint16_t c = s.Pixels[(top + cy) * s.Width + left + cx];
      if (tx < 0 || ty < 0 || tx >= kTargetW || ty >= kTargetH) continue;
      if (s.Transparent && c == s.Key) continue;
      out[ty * kTargetW + tx] = c;
    }
  }
  return out;
}

std::vector<uint16_t> Draw(const Sprite& s, int pattern, int32_t x, int32_t y) {
  std::vector<uint16_t> out(static_cast<size_t>(kTargetW) * kTargetH, kBackground);
  DrawSprite(s, pattern, x, y, Surface16{out.data(), kTargetW, kTargetH, kTargetW});
  return out;
}

struct DrawCase {
  const char* What;
  int Pattern;
  int32_t X, Y;
};

void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.What; }

class DrawPatternTest : public ::testing::TestWithParam<DrawCase> {};

TEST_P(DrawPatternTest, MatchesPixelByPixelCopy) {
  const DrawCase& c = GetParam();
  for (bool transparent : {true, false}) {
    const Sprite s = CellPicture(transparent);
    EXPECT_EQ(Draw(s, c.Pattern, c.X, c.Y), Reference(s, c.Pattern, c.X, c.Y))
        << c.What << (transparent ? " (keyed)" : " (opaque)");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawPatternTest,
    ::testing::Values(
        DrawCase{"inside", 0, 2, 1}, DrawCase{"second cell", 1, 0, 0},
        DrawCase{"third cell, second row", 2, 5, 4}, DrawCase{"last cell", 3, 4, 2},
        DrawCase{"clipped left", 1, -2, 2}, DrawCase{"clipped right", 0, 6, 1},
        DrawCase{"clipped top", 3, 3, -1}, DrawCase{"clipped bottom", 2, 1, 5},
        DrawCase{"clipped top left corner", 0, -1, -1},
        DrawCase{"clipped bottom right corner", 3, 7, 5}, DrawCase{"just off the left", 0, -3, 0},
        DrawCase{"just off the right", 0, 8, 0}, DrawCase{"just off the top", 0, 0, -2},
        DrawCase{"just off the bottom", 0, 0, 6}, DrawCase{"far away", 1, INT32_MIN, INT32_MAX},
        DrawCase{"far the other way", 1, INT32_MAX, INT32_MIN},
        DrawCase{"leftover column is no pattern", 4, 0, 0}, DrawCase{"negative pattern", -1, 0, 0}),
    test::ByWhat());

// Runs of every length from 1 to 40 pixels, each followed by a key gap of 1 to 3 pixels, over
// two rows (the second shifted by one), drawn whole and cut at either edge: runs are copied in
// blocks of several sizes, and no block may reach past its run or miss its end.
TEST(DrawPattern, RunsOfEveryLengthMatchPixelByPixelCopy) {
  constexpr int kWidth = 950;
  constexpr int kHeight = 2;
  constexpr int kSurfaceWidth = 1000;
  std::vector<uint16_t> pixels(static_cast<size_t>(kWidth) * kHeight, kKey);
  for (int y = 0; y < kHeight; ++y) {
    int x = y;
    for (int length = 1; length <= 40 && x < kWidth; ++length) {
      for (int k = 0; k < length && x < kWidth; ++k, ++x) {
        pixels[static_cast<size_t>(y) * kWidth + x] =
            static_cast<uint16_t>(0x0800 + y * kWidth + x);
      }
      x += 1 + length % 3;
    }
  }
  const Sprite s = MakeSprite(pixels, kWidth, kHeight, 0, 0, kKey, true);
  for (const int32_t at : {3, -1, -17, -455, 40, 60, 980}) {
    std::vector<uint16_t> drawn(static_cast<size_t>(kSurfaceWidth) * kHeight, kBackground);
    DrawSprite(s, 0, at, 0, Surface16{drawn.data(), kSurfaceWidth, kHeight, kSurfaceWidth});
    std::vector<uint16_t> expected(drawn.size(), kBackground);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const int64_t tx = int64_t{at} + x;
        const uint16_t c = pixels[static_cast<size_t>(y) * kWidth + x];
        if (tx < 0 || tx >= kSurfaceWidth || c == kKey) continue;
        expected[static_cast<size_t>(y) * kSurfaceWidth + tx] = c;
      }
    }
    EXPECT_EQ(drawn, expected) << "drawn at x " << at;
  }
}

TEST(DrawPattern, CopiesTheCellAndLeavesOutTheKey) {
  // Pattern 1 is picture columns 3..5 of rows 0..1; drawn at (-1, 4), its first column falls off
  // the left edge and its two rows land on the last two rows of the surface.
  const Sprite s = CellPicture(true);
  const std::vector<uint16_t> out = Draw(s, 1, -1, 4);
  std::vector<uint16_t> expected(static_cast<size_t>(kTargetW) * kTargetH, kBackground);
  // Row 0 of the cell: picture (3,0) is keyed ((3 % 3) == 0), (4,0) and (5,0) are not.
  expected[4 * kTargetW + 0] = 0x0105;
  expected[4 * kTargetW + 1] = 0x0106;
  // Row 1 of the cell: picture (4,1) is keyed, (5,1) is not.
  expected[5 * kTargetW + 1] = 0x0206;
  EXPECT_EQ(out, expected);
}

TEST(DrawPattern, PatternSizeZeroIsTheWholePicture) {
  std::vector<uint16_t> pixels{1, 2, 3, 4, 5, 6};
  const Sprite s = MakeSprite(pixels, 3, 2, 0, 0, kKey, true);
  ASSERT_EQ(s.PatternCount(), 1);
  const std::vector<uint16_t> out = Draw(s, 0, 5, 4);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_EQ(out[(4 + y) * kTargetW + 5 + x], pixels[y * 3 + x]);
  }
}

TEST(DrawPattern, CellLargerThanThePictureHasNoPatterns) {
  const Sprite s = MakeSprite(std::vector<uint16_t>(6, 1), 3, 2, 4, 2, kKey, true);
  EXPECT_EQ(s.PatternCount(), 0);
  EXPECT_EQ(Draw(s, 0, 0, 0),
            std::vector<uint16_t>(static_cast<size_t>(kTargetW) * kTargetH, kBackground));
}

}  // namespace
}  // namespace cirrolux
