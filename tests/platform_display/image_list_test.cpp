// Decoding the image list: pictures converted to RGB565 with their key and patterns, damaged files
// refused with an error that names the file, and lists checked against what the game draws.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "platform/catalogue.h"
#include "platform/errors.h"
#include "platform/formats/list_files.h"
#include "platform/sdl/image_list.h"
#include "tests/platform_display/case_name.h"
#include "tests/platform_display/test_pictures.h"

namespace cirrolux {
namespace {

// The key colour for the pictures made here; in RGB565 it becomes 0xF81F (top five bits of red and
// blue set, green zero), the key that the first test expects.
constexpr uint32_t kMagenta = 0xFF00FF;

// The lists of a few pictures made here are not the game's: decoded without its catalogue.
constexpr std::span<const ImageUse> kAnyList{};

// Magenta on every other pixel, distinct colours between.
uint32_t Checker(int x, int y) {
  // Pixels where x + y is odd are the key, so half of each picture is transparent; the rest get
  // red 0x10 * x and green 0x20 * y, which still differ after narrowing to 565 (2x and 8y), so a
  // misplaced pixel shows.
  if ((x + y) % 2 != 0) return kMagenta;
  return static_cast<uint32_t>((0x10 * x) << 16 | (0x20 * y) << 8 | 0x84);
}

// An 8 x 6 keyed picture cut into 4 x 3 patterns, giving 2 x 2 = 4 patterns, and a 5 x 2 white
// picture drawn whole; the second sets no pattern size, and the test below expects a single
// pattern of the whole 5 x 2 picture.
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
  const std::vector<Sprite> sprites =
      DecodeImageList(SerializeImageList(TwoItems()), "data.dxg", kAnyList);
  ASSERT_EQ(sprites.size(), 2u);

  const Sprite& cells = sprites[0];
  EXPECT_EQ(cells.Width, 8);
  EXPECT_EQ(cells.Height, 6);
  EXPECT_EQ(cells.PatternCount(), 4);
  // 0xFF00FF narrowed to 565: red 0xFF >> 3 = 31 and blue 31, green 0, giving 0xF81F.
  EXPECT_EQ(cells.Key, 0xF81F);
  EXPECT_TRUE(cells.Transparent);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(cells.Pixels[y * 8 + x], ToRgb565(Checker(x, y))) << x << "," << y;
  }

  const Sprite& whole = sprites[1];
  EXPECT_EQ(whole.PatternWidth, 5);
  EXPECT_EQ(whole.PatternHeight, 2);
  EXPECT_EQ(whole.PatternCount(), 1);
  EXPECT_FALSE(whole.Transparent);
  EXPECT_EQ(whole.Pixels, std::vector<uint16_t>(10, 0xFFFF));
}

// Pictures that no compression shrinks, each of its own colours: a list of them is large enough to
// decode side by side.
uint32_t Noise(int x, int y, int seed) {
  // Mixes the coordinates and the seed so neighbouring pixels share no pattern; this keeps each
  // PNG large and each picture's colours its own.
  uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^
               static_cast<uint32_t>(seed) * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  return (h ^ (h >> 15)) & 0xFFFFFFu;
}

std::vector<uint8_t> NoisePng(int w, int h, int seed) {
  return test::MakePng(w, h, [seed](int x, int y) { return Noise(x, y, seed); });
}

// The pictures decode side by side, the largest first; each comes back in its own place.
TEST(ImageList, ManyPicturesComeBackInTheirPlaces) {
  std::vector<ImageListItem> items;
  for (int i = 0; i < 12; ++i) {
    ImageListItem item;
    item.Transparent = false;
    // Because 7 and 12 share no factor, i * 7 % 12 runs over 0 to 11 once each, so the widths 8,
    // 16, ..., 96 appear once each in a shuffled order (i = 1 gives 64, i = 2 gives 24).
    const int width = 8 + (i * 7) % 12 * 8;  // sizes in no order
    item.Png = NoisePng(width, 40, i);
    items.push_back(std::move(item));
  }
  const std::vector<Sprite> sprites =
      DecodeImageList(SerializeImageList(items), "data.dxg", kAnyList);
  ASSERT_EQ(sprites.size(), items.size());
  for (int i = 0; i < 12; ++i) {
    const int width = 8 + (i * 7) % 12 * 8;
    EXPECT_EQ(sprites[i].Width, width) << "item " << i;
    // Index width + 1 is pixel (1, 1) in a row-major picture, so a sprite decoded into the wrong
    // slot would hold another seed's colour there.
    EXPECT_EQ(sprites[i].Pixels[width + 1], ToRgb565(Noise(1, 1, i))) << "item " << i;
  }
}

// A PNG header that claims a size, followed by nothing a decoder could use.
std::vector<uint8_t> PngClaiming(uint32_t w, uint32_t h) {
  // The PNG signature, then the IHDR chunk's length 13 and its type; width and height follow
  // big-endian.
  std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                           0,    0,   0,   13,  'I',  'H',  'D',  'R'};
  for (uint32_t v : {w, h}) {
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<uint8_t>(v >> shift));
  }
  // Bit depth 8, colour type 2 (RGB), no compression, filter or interlace choices, then four zero
  // bytes where the chunk's CRC goes; no image data follows.
  png.insert(png.end(), {8, 2, 0, 0, 0, 0, 0, 0, 0});
  return png;
}

struct DamageCase {
  const char* What;
  std::vector<uint8_t> (*Make)();
  const char* Message;
};

// Lets the test framework name a case by its description rather than dumping its fields.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.What; }

class DamagedImageList : public ::testing::TestWithParam<DamageCase> {};

// Only a DataFileError counts as refusal, and its text must match exactly; any other exception
// escapes and fails the case.
TEST_P(DamagedImageList, IsRefusedNamingTheFile) {
  const DamageCase& c = GetParam();
  try {
    DecodeImageList(c.Make(), "data.dxg", kAnyList);
    FAIL() << c.What << ": no error";
  } catch (const DataFileError& e) {
    EXPECT_EQ(std::string(e.what()), c.Message) << c.What;
  }
}

// A list whose second item has the given picture.
std::vector<uint8_t> WithPicture(std::vector<uint8_t> png) {
  ImageListItem item;
  item.Png = std::move(png);
  // The picture goes into item 1, the second item, which is why every picture message below names
  // item 1.
  return SerializeImageList({TwoItems()[0], item});
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedImageList,
    ::testing::Values(
        DamageCase{"one bit flipped in a picture",
                   [] {
                     auto bytes = SerializeImageList(TwoItems());
                     // A flipped bit in the middle is caught by the checksum before any item is
                     // read.
                     bytes[bytes.size() / 2] ^= 0x08;
                     return bytes;
                   },
                   "data.dxg: damaged (its checksum does not match)"},
        DamageCase{"cut short",
                   [] {
                     auto bytes = SerializeImageList(TwoItems());
                     // Cutting the end also gives a checksum error, so the checksum is checked
                     // before items are parsed.
                     bytes.resize(bytes.size() - 10);
                     return bytes;
                   },
                   "data.dxg: damaged (its checksum does not match)"},
        DamageCase{"cut short, with the checksum of what is left",
                   [] {
                     auto bytes = SerializeImageList(TwoItems());
                     bytes.resize(bytes.size() - 10);
                     // With the checksum recomputed over what is left, the check passes and the
                     // shortage shows up only when item 1 is read.
                     SealList(bytes);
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
        DamageCase{"empty file", [] { return std::vector<uint8_t>{}; },
                   "data.dxg: truncated header"},
        DamageCase{"picture too wide", [] { return WithPicture(PngClaiming(4097, 1)); },
                   "data.dxg: item 1: picture too large (4097 x 1)"},
        DamageCase{"picture too tall and huge",
                   [] { return WithPicture(PngClaiming(100000, 100000)); },
                   "data.dxg: item 1: picture too large (100000 x 100000)"},
        DamageCase{"picture of no size", [] { return WithPicture(PngClaiming(0, 5)); },
                   "data.dxg: item 1: picture is empty"},
        DamageCase{"not a PNG",
                   [] {
                     return WithPicture({'B', 'M', 1, 2, 3});
                   },
                   "data.dxg: item 1: not a PNG picture"},
        DamageCase{"PNG header without picture data",
                   [] { return WithPicture(PngClaiming(16, 16)); },
                   "data.dxg: item 1: picture is truncated"},
        DamageCase{"PNG chunk running past the end",
                   [] {
                     // A chunk length of 2 GB after the header: the PNG library would spend
                     // minutes skipping it.
                     std::vector<uint8_t> png = test::MakePng(4, 4, Checker);
                     // A length of 0x7FFFFFF0 inserted at byte 33, just after the 8-byte signature
                     // and the 25-byte IHDR chunk (4 length, 4 type, 13 data, 4 CRC).
                     const std::vector<uint8_t> chunk{0x7F, 0xFF, 0xFF, 0xF0, 'z', 'z', 'Z', 'z'};
                     png.insert(png.begin() + 33, chunk.begin(), chunk.end());
                     return WithPicture(png);
                   },
                   "data.dxg: item 1: picture is truncated"},
        DamageCase{"PNG cut short",
                   [] {
                     std::vector<uint8_t> png = test::MakePng(32, 32, Checker);
                     png.resize(png.size() / 2);
                     return WithPicture(png);
                   },
                   "data.dxg: item 1: picture is truncated"},
        DamageCase{"two pictures damaged: the first is named, though the larger decodes first",
                   [] {
                     // The 128 x 128 item 2 is the largest and decodes first, yet the error must
                     // name item 1, the lowest index that fails.
                     ImageListItem whole;
                     ImageListItem small;
                     ImageListItem large;
                     whole.Transparent = false;
                     whole.Png = NoisePng(96, 96, 1);
                     small.Png = {'B', 'M', 1, 2, 3};
                     large.Png = NoisePng(128, 128, 2);
                     large.Png.resize(large.Png.size() / 2);
                     return SerializeImageList({whole, small, large});
                   },
                   "data.dxg: item 1: not a PNG picture"},
        DamageCase{"PNG with damaged picture data",
                   [] {
                     std::vector<uint8_t> png = test::MakePng(32, 32, Checker);
                     // XORs every seventh byte of the compressed data, leaving the signature, the
                     // header and the last 20 bytes as they were.
                     for (size_t i = 60; i < png.size() - 20; i += 7) png[i] ^= 0x5A;
                     return WithPicture(png);
                   },
                   "data.dxg: item 1: cannot decode the picture"}),
    test::ByWhat());

// A list like the game's: an item for every index it draws, each a 4 x 2 picture with one pixel of
// the key colour, transparent where the game draws it so, opaque where it draws it without one.
std::vector<ImageListItem> GameLikeList() {
  // One item per catalogue entry, 26 in all, as the "needs 26" messages below require.
  std::vector<ImageListItem> items;
  for (const ImageUse& use : kImageUses) {
    ImageListItem item;
    item.Transparent = use.Key != KeyColour::None;
    item.TransparentColour = item.Transparent ? kMagenta : 0;
    // Only pixel (0, 0) has the key colour, which is enough for the check that some pixel carries
    // the transparent colour.
    item.Png = test::MakePng(4, 2, [](int x, int y) { return x + y == 0 ? kMagenta : 0x204060u; });
    items.push_back(std::move(item));
  }
  return items;
}

struct CatalogueCase {
  const char* What;
  void (*Change)(std::vector<ImageListItem>& items);
  const char* Message;  // empty: the list loads
};

TEST(ImageListAgainstTheCatalogue, EveryPictureMustBeThereAndDrawableAsTheGameDrawsIt) {
  const CatalogueCase cases[] = {
      {"as the game draws them", [](std::vector<ImageListItem>&) {}, ""},
      {"one picture short", [](std::vector<ImageListItem>& items) { items.pop_back(); },
       "data.dxg: holds 25 pictures; the game needs 26"},
      {"none at all", [](std::vector<ImageListItem>& items) { items.clear(); },
       "data.dxg: holds 0 pictures; the game needs 26"},
      {"a picture more, drawn whole",
       [](std::vector<ImageListItem>& items) {
         // An opaque picture past the catalogue's end is accepted: extra items are allowed.
         items.push_back(items[0]);
         items.back().Transparent = false;
         items.back().TransparentColour = 0;
       },
       ""},
      {"the cursor without its transparent colour",
       [](std::vector<ImageListItem>& items) {
         // The cursor sits at index 1, so the message names item 1.
         items[image::Cursor].Transparent = false;
         items[image::Cursor].TransparentColour = 0;
       },
       "data.dxg: item 1: the game draws this picture (cursor) with a transparent colour, and "
       "none is set"},
      {"the sky with a transparent colour",
       [](std::vector<ImageListItem>& items) {
         items[image::Sky].Transparent = true;
         items[image::Sky].TransparentColour = kMagenta;
       },
       "data.dxg: item 14: the game draws this picture (sky) without a transparent colour, and "
       "one is set"},
      {"the title's transparent colour in none of its pixels",
       [](std::vector<ImageListItem>& items) {
         // 0x7F00FF narrows to 0x781F, unlike magenta's 0xF81F, so no pixel matches.
         items[image::TitlePicture].TransparentColour = 0x7F00FF;
       },
       "data.dxg: item 16: no pixel has the transparent colour 7F00FF"},
      {"a transparent colour that differs only below the 16 bits the game compares",
       [](std::vector<ImageListItem>& items) {
         // 0xFC03FC narrows to 31, 0, 31, the same 0xF81F as magenta, so the colour counts as
         // present.
         items[image::TitlePicture].TransparentColour = 0xFC03FC;
       },
       ""},
      {"the near target's patterns wider than its picture",
       [](std::vector<ImageListItem>& items) { items[image::NearTarget].PatternWidth = 2000; },
       "data.dxg: item 12: pattern 2000x0 is larger than the picture (4x2)"},
      {"fewer digit patterns than the game draws",
       [](std::vector<ImageListItem>& items) { items[image::Digits].PatternWidth = 3; }, ""},
      {"a picture past the catalogue taller than its picture",
       [](std::vector<ImageListItem>& items) {
         // Items past the catalogue still have their pattern size checked against the picture:
         // height 3 exceeds the picture's 2.
         items.push_back(items[0]);
         items.back().PatternHeight = 3;
       },
       "data.dxg: item 26: pattern 0x3 is larger than the picture (4x2)"},
      {"the unused picture and the title scroller either way",
       [](std::vector<ImageListItem>& items) {
         // These two indices are accepted both keyed and opaque, so clearing the key on them must
         // still load.
         for (int index : {image::Unused, image::TitleScroller}) {
           items[static_cast<size_t>(index)].Transparent = false;
           items[static_cast<size_t>(index)].TransparentColour = 0;
         }
       },
       ""},
  };
  for (const CatalogueCase& c : cases) {
    // Every failure inside the loop is reported with the name of its case.
    SCOPED_TRACE(c.What);
    std::vector<ImageListItem> items = GameLikeList();
    c.Change(items);
    const std::vector<uint8_t> bytes = SerializeImageList(items);
    // An empty message means the list must load with one sprite per item, extras included.
    if (std::string(c.Message).empty()) {
      // Called without kAnyList, so the list is checked against what the game draws; the errors
      // expected below come from that check.
      EXPECT_EQ(DecodeImageList(bytes, "data.dxg").size(), items.size());
      continue;
    }
    try {
      DecodeImageList(bytes, "data.dxg");
      ADD_FAILURE() << "accepted";
    } catch (const DataFileError& e) {
      EXPECT_EQ(std::string(e.what()), c.Message);
    }
  }
}

}  // namespace
}  // namespace cirrolux
