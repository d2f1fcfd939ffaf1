// The screenshot bitmap: 16-bit colours widened so that white stays white, and the file read back
// by ImageMagick. How the file is written whole or not at all is new_file_test's.
#include <gtest/gtest.h>

#include <vector>

#include "platform/formats/bmp.h"
#include "tests/platform_display/test_pictures.h"
#include "tests/support/process.h"

namespace cirrolux {
namespace {

using test::TempFolder;

struct ExpandCase {
  uint16_t Rgb565;
  uint8_t R, G, B;
};

class ExpandTest : public ::testing::TestWithParam<ExpandCase> {};

TEST_P(ExpandTest, RepeatsTheHighBits) {
  const ExpandCase& c = GetParam();
  const Rgb888 got = ExpandRgb565(c.Rgb565);
  EXPECT_EQ(got.R, c.R);
  EXPECT_EQ(got.G, c.G);
  EXPECT_EQ(got.B, c.B);
}

INSTANTIATE_TEST_SUITE_P(
    Colours, ExpandTest,
    ::testing::Values(ExpandCase{0xFFFF, 255, 255, 255}, ExpandCase{0x0000, 0, 0, 0},
                      ExpandCase{0xF800, 255, 0, 0}, ExpandCase{0x07E0, 0, 255, 0},
                      ExpandCase{0x001F, 0, 0, 255}, ExpandCase{0x8410, 132, 130, 132},
                      ExpandCase{0x0821, 8, 4, 8}));

// A picture whose every pixel differs, with white, black and the pure primaries in it.
std::vector<uint16_t> Sample(int w, int h) {
  std::vector<uint16_t> pixels(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = static_cast<uint16_t>(i * 2654435761u >> 7);
  const uint16_t fixed[] = {0xFFFF, 0x0000, 0xF800, 0x07E0, 0x001F};
  for (size_t i = 0; i < std::size(fixed) && i < pixels.size(); ++i) pixels[i] = fixed[i];
  return pixels;
}

TEST(Bitmap, FileHasTheStandardHeadersAndSize) {
  const std::vector<uint16_t> pixels = Sample(800, 600);
  Bitmap24 bitmap;
  CaptureRgb565(pixels.data(), 800, 600, 800, bitmap);
  const auto bytes = bitmap.FileBytes();
  ASSERT_EQ(bytes.size(), 1'440'054u);
  auto u32 = [&](size_t at) {
    return uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 | uint32_t{bytes[at + 2]} << 16 |
           uint32_t{bytes[at + 3]} << 24;
  };
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'M');
  EXPECT_EQ(u32(2), 1'440'054u);  // file size
  EXPECT_EQ(u32(10), 54u);        // pixels start
  EXPECT_EQ(u32(14), 40u);        // info header size
  EXPECT_EQ(u32(18), 800u);
  EXPECT_EQ(u32(22), 600u);  // positive: bottom-up
  EXPECT_EQ(bytes[28], 24);  // bits per pixel
  EXPECT_EQ(u32(30), 0u);    // uncompressed
  // The first pixel of the top row is white; it is stored in the last row of the file.
  EXPECT_EQ(bytes[54 + 599 * 2400], 255);
}

class BitmapReadBack : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto found = test::FindProgram("convert");
    if (!found) GTEST_SKIP() << "ImageMagick's convert is not installed";
    convert_ = *found;
  }
  std::string convert_;
};

TEST_F(BitmapReadBack, ImageMagickReadsEveryPixel) {
  // Widths whose rows need 1, 2 and 3 bytes of padding, and one that needs none.
  for (const int w : {7, 6, 5, 4}) {
    const int h = 3;
    const std::vector<uint16_t> pixels = Sample(w, h);
    Bitmap24 bitmap;
    CaptureRgb565(pixels.data(), w, h, w, bitmap);
    TempFolder folder;
    const std::string path = folder.File("Screen0.bmp");
    ASSERT_TRUE(WriteBmpFile(path, bitmap));

    const test::ReadBack read = test::ReadWithImageMagick(convert_, path);
    ASSERT_EQ(read.Width, w);
    ASSERT_EQ(read.Height, h);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const Rgb888 want = ExpandRgb565(pixels[y * w + x]);
        const Rgb888 got = read.At(x, y);
        EXPECT_TRUE(got.R == want.R && got.G == want.G && got.B == want.B)
            << "width " << w << " pixel " << x << "," << y;
      }
    }
    const Rgb888 white = read.At(0, 0);
    EXPECT_TRUE(white.R == 255 && white.G == 255 && white.B == 255) << "width " << w;
  }
}

}  // namespace
}  // namespace cirrolux
