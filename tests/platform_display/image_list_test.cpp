// Decoding the image list: pictures converted to RGB565 with their key and patterns, and damaged
// files refused with an error that names the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform_display/case_name.h"
#include "platform/errors.h"
#include "platform/formats/list_files.h"
#include "platform/sdl/image_list.h"
#include "tests/platform_display/test_pictures.h"

namespace cirrolux {
namespace {

constexpr uint32_t kMagenta = 0xFF00FF;

// Magenta on every other pixel, distinct colours between.
uint32_t Checker(int x, int y) {
  if ((x + y) % 2 != 0) return kMagenta;
  return static_cast<uint32_t>((0x10 * x) << 16 | (0x20 * y) << 8 | 0x84);
}

std::vector<ImageListItem> TwoItems() {
  ImageListItem cells;
  cells.PatternWidth = 4;
  cells.PatternHeight = 3;
  cells.TransparentColour = kMagenta;
  cells.Png = test::MakePng(8, 6, Checker);
  ImageListItem whole;
  whole.Transparent = false;
  whole.Png = test::MakePng(5, 2, [](int, int) { return 0xFFFFFFu; });
  return {cells, whole};
}

TEST(ImageList, DecodesPicturesPatternsAndKeys) {
  const std::vector<Sprite> sprites = DecodeImageList(SerializeImageList(TwoItems()), "data.dxg");
  ASSERT_EQ(sprites.size(), 2u);

  const Sprite& cells = sprites[0];
  EXPECT_EQ(cells.Width, 8);
  EXPECT_EQ(cells.Height, 6);
  EXPECT_EQ(cells.PatternCount(), 4);
  EXPECT_EQ(cells.Key, 0xF81F);
  EXPECT_TRUE(cells.Transparent);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 8; ++x) EXPECT_EQ(cells.Pixels[y * 8 + x], ToRgb565(Checker(x, y))) << x << "," << y;
  }

  const Sprite& whole = sprites[1];
  EXPECT_EQ(whole.PatternWidth, 5);
  EXPECT_EQ(whole.PatternHeight, 2);
  EXPECT_EQ(whole.PatternCount(), 1);
  EXPECT_FALSE(whole.Transparent);
  EXPECT_EQ(whole.Pixels, std::vector<uint16_t>(10, 0xFFFF));
}

// A PNG header that claims a size, followed by nothing a decoder could use.
std::vector<uint8_t> PngClaiming(uint32_t w, uint32_t h) {
  std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  for (uint32_t v : {w, h}) {
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<uint8_t>(v >> shift));
  }
  png.insert(png.end(), {8, 2, 0, 0, 0, 0, 0, 0, 0});
  return png;
}

struct DamageCase {
  const char* what;
  std::vector<uint8_t> (*make)();
  const char* message;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.what; }

class DamagedImageList : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedImageList, IsRefusedNamingTheFile) {
  const DamageCase& c = GetParam();
  try {
    DecodeImageList(c.make(), "data.dxg");
    FAIL() << c.what << ": no error";
  } catch (const DataFileError& e) {
    EXPECT_EQ(std::string(e.what()), c.message) << c.what;
  }
}

// A list whose second item has the given picture.
std::vector<uint8_t> WithPicture(std::vector<uint8_t> png) {
  ImageListItem item;
  item.Png = std::move(png);
  return SerializeImageList({TwoItems()[0], item});
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedImageList,
    ::testing::Values(
        DamageCase{"truncated",
                   [] {
                     auto bytes = SerializeImageList(TwoItems());
                     bytes.resize(bytes.size() - 10);
                     return bytes;
                   },
                   "data.dxg: truncated item 1"},
        DamageCase{"bad magic",
                   [] {
                     auto bytes = SerializeImageList(TwoItems());
                     bytes[0] = 'X';
                     return bytes;
                   },
                   "data.dxg: not a Cirrolux list file"},
        DamageCase{"empty file", [] { return std::vector<uint8_t>{}; }, "data.dxg: truncated header"},
        DamageCase{"picture too wide",
                   [] { return WithPicture(PngClaiming(4097, 1)); },
                   "data.dxg: picture of item 1 is too large (4097 x 1)"},
        DamageCase{"picture too tall and huge",
                   [] { return WithPicture(PngClaiming(100000, 100000)); },
                   "data.dxg: picture of item 1 is too large (100000 x 100000)"},
        DamageCase{"picture of no size",
                   [] { return WithPicture(PngClaiming(0, 5)); },
                   "data.dxg: picture of item 1 is empty"},
        DamageCase{"not a PNG",
                   [] { return WithPicture({'B', 'M', 1, 2, 3}); },
                   "data.dxg: item 1 is not a PNG picture"},
        DamageCase{"PNG header without picture data",
                   [] { return WithPicture(PngClaiming(16, 16)); },
                   "data.dxg: picture of item 1 is truncated"},
        DamageCase{"PNG chunk running past the end",
                   [] {
                     // A chunk length of 2 GB after the header: the PNG library would spend
                     // minutes skipping it.
                     std::vector<uint8_t> png = test::MakePng(4, 4, Checker);
                     const std::vector<uint8_t> chunk{0x7F, 0xFF, 0xFF, 0xF0, 'z', 'z', 'Z', 'z'};
                     png.insert(png.begin() + 33, chunk.begin(), chunk.end());
                     return WithPicture(png);
                   },
                   "data.dxg: picture of item 1 is truncated"},
        DamageCase{"PNG cut short",
                   [] {
                     std::vector<uint8_t> png = test::MakePng(32, 32, Checker);
                     png.resize(png.size() / 2);
                     return WithPicture(png);
                   },
                   "data.dxg: picture of item 1 is truncated"},
        DamageCase{"PNG with damaged picture data",
                   [] {
                     std::vector<uint8_t> png = test::MakePng(32, 32, Checker);
                     for (size_t i = 60; i < png.size() - 20; i += 7) png[i] ^= 0x5A;
                     return WithPicture(png);
                   },
                   "data.dxg: cannot decode the picture of item 1"}),
    test::ByWhat());

}  // namespace
}  // namespace cirrolux
