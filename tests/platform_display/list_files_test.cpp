// The list files as bytes: the layout with its checksum, pinned, and damage anywhere refused before
// anything in the file is believed.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/formats/crc32.h"
#include "platform/formats/list_files.h"

namespace cirrolux {
namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST(Crc32, IsTheChecksumOfZipAndPng) {
  EXPECT_EQ(Crc32(Bytes("123456789")), 0xCBF43926u);
  EXPECT_EQ(Crc32(Bytes("")), 0u);
}

// Eight bytes are taken at a time: lengths below, at and around a multiple of eight, a megabyte,
// and a start that is not on an eight-byte boundary. The values are zlib's crc32.
TEST(Crc32, AgreesWithZlibAtEveryLengthAndStart) {
  const auto pattern = [](size_t n, unsigned seed) {
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>((i * 131 + seed * 7) ^ (i >> 3));
    return bytes;
  };
  const struct {
    size_t Length;
    unsigned Seed;
    uint32_t Crc;
  } cases[] = {{1, 1, 0x4c667a2e},    {7, 2, 0x40ae7ba3},      {8, 3, 0xa0407620},
               {9, 4, 0xb9cb618f},    {15, 5, 0x92e7b41f},     {16, 6, 0x4c841e94},
               {1000, 7, 0x3c31b26a}, {1 << 20, 8, 0xde58ce80}};
  for (const auto& c : cases) {
    const std::vector<uint8_t> bytes = pattern(c.Length, c.Seed);
    EXPECT_EQ(Crc32(bytes), c.Crc) << c.Length << " bytes";
    std::vector<uint8_t> shifted(bytes.size() + 3);
    std::copy(bytes.begin(), bytes.end(), shifted.begin() + 3);
    EXPECT_EQ(Crc32(std::span<const uint8_t>(shifted).subspan(3)), c.Crc)
        << c.Length << " bytes, moved";
  }
}

// Worked out by hand and with zlib's crc32, not with our code.
TEST(ListFiles, LayoutEndsInTheChecksumOfEverythingBeforeIt) {
  const std::vector<uint8_t> waves = SerializeWaveList({WaveListItem{Bytes("RIFF")}});
  EXPECT_EQ(waves, (std::vector<uint8_t>{'C', 'X', 'W', 'L', 2,   0,   1,    0,    4,    0,
                                         0,   0,   'R', 'I', 'F', 'F', 0xFE, 0xEE, 0x8C, 0x6F}));
  ImageListItem picture;
  picture.PatternWidth = 3;
  picture.PatternHeight = 2;
  picture.TransparentColour = 0xFF00FF;
  picture.Png = Bytes("PNG");
  EXPECT_EQ(
      SerializeImageList({picture}),
      (std::vector<uint8_t>{'C',  'X',  'I', 'L', 2, 0, 1, 0,   3,   0,   2,    0,    0xFF, 0x00,
                            0xFF, 0x00, 1,   3,   0, 0, 0, 'P', 'N', 'G', 0x94, 0xF0, 0x15, 0x53}));
  EXPECT_EQ(ListChecksum(waves), 0x6F8CEEFEu);
}

TEST(ListFiles, AColourIsStoredOnlyWithThePictureThatLeavesItOut) {
  ImageListItem whole;
  whole.Transparent = false;
  whole.TransparentColour = 0x123456;  // not what the list says of this item: left out
  whole.Png = Bytes("PNG");
  std::vector<uint8_t> bytes = SerializeImageList({whole});
  const auto items = ParseImageList(bytes);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].TransparentColour, 0u);

  // Written by another program, with the checksum made to fit: refused.
  bytes[12] = 0x56;
  SealList(bytes);
  try {
    ParseImageList(bytes);
    ADD_FAILURE() << "accepted";
  } catch (const DataFileError& e) {
    EXPECT_STREQ(e.what(), "item 0 stores a transparent colour but is drawn without one");
  }
}

// A change of any one byte is found, whether in the header, an item's fields, its payload or the
// checksum itself, and nothing from the file is returned.
TEST(ListFiles, EveryChangedByteIsRefused) {
  ImageListItem picture;
  picture.PatternWidth = 16;
  picture.TransparentColour = 0xFF00FF;
  picture.Png = Bytes("a picture's bytes");
  const std::vector<uint8_t> images = SerializeImageList({picture, picture});
  const std::vector<uint8_t> waves =
      SerializeWaveList({WaveListItem{Bytes("one")}, WaveListItem{Bytes("two")}});
  for (const auto* list : {&images, &waves}) {
    ASSERT_NO_THROW(list == &images ? (void)ParseImageList(*list) : (void)ParseWaveList(*list));
    for (size_t at = 0; at < list->size(); ++at) {
      for (uint8_t flip : {0x01, 0x80}) {
        std::vector<uint8_t> damaged = *list;
        damaged[at] ^= flip;
        SCOPED_TRACE("byte " + std::to_string(at) + " of " +
                     (list == &images ? "images" : "waves"));
        if (list == &images) {
          EXPECT_THROW(ParseImageList(damaged), DataFileError);
        } else {
          EXPECT_THROW(ParseWaveList(damaged), DataFileError);
        }
      }
    }
  }
}

TEST(ListFiles, RefusesWithAReasonThatSaysWhatIsWrong) {
  const std::vector<uint8_t> good = SerializeWaveList({WaveListItem{Bytes("one")}});
  const auto cut = [&](size_t size) {
    return std::vector<uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
  };
  std::vector<uint8_t> flipped = good;
  flipped[13] ^= 0x20;
  // As the tools wrote lists before the checksum: version 1, nothing after the last item.
  std::vector<uint8_t> older = cut(good.size() - 4);
  older[4] = 1;
  std::vector<uint8_t> countTooHigh = good;
  countTooHigh[6] = 2;
  SealList(countTooHigh);
  const struct {
    const char* What;
    std::vector<uint8_t> Bytes;
    const char* Reason;
  } cases[] = {
      {"empty", {}, "truncated header"},
      {"header only", cut(8), "damaged (its checksum does not match)"},
      {"one byte changed", flipped, "damaged (its checksum does not match)"},
      {"cut short", cut(good.size() - 1), "damaged (its checksum does not match)"},
      {"another kind of file", Bytes("GIF89a and so on"), "not a Cirrolux list file"},
      {"an older list", older, "unsupported version 1"},
      {"a count too high, checksum made to fit", countTooHigh, "truncated item 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    try {
      ParseWaveList(c.Bytes);
      ADD_FAILURE() << "accepted";
    } catch (const DataFileError& e) {
      EXPECT_STREQ(e.what(), c.Reason);
    }
  }
}

// The two kinds of list side by side: one item's list, how many bytes of an item come before its
// payload (the image's nine header bytes and the length, the wave's length), and the reader.
struct ListKind {
  const char* Name;
  std::vector<uint8_t> OneItem;
  size_t ItemHeadBytes;
  size_t (*Parse)(std::span<const uint8_t> bytes);  // the number of items read
};

std::vector<ListKind> ListKinds() {
  ImageListItem picture;
  picture.PatternWidth = 3;
  picture.TransparentColour = 0xFF00FF;
  picture.Png = Bytes("PNG");
  return {
      {"images", SerializeImageList({picture}), 9 + 4,
       [](std::span<const uint8_t> b) { return ParseImageList(b).size(); }},
      {"waves", SerializeWaveList({WaveListItem{Bytes("RIFF")}}), 4,
       [](std::span<const uint8_t> b) { return ParseWaveList(b).size(); }},
  };
}

// The list of `kind` with its one item `count` times, as another program may write it: the count
// and the checksum fit, whatever the count.
std::vector<uint8_t> Repeated(const ListKind& kind, size_t count) {
  const auto item = kind.OneItem.begin() + 8;
  const auto checksum = kind.OneItem.end() - 4;
  std::vector<uint8_t> list(kind.OneItem.begin(), item);
  list[6] = static_cast<uint8_t>(count);
  list[7] = static_cast<uint8_t>(count >> 8);
  for (size_t i = 0; i < count; ++i) list.insert(list.end(), item, checksum);
  list.resize(list.size() + 4);
  SealList(list);
  return list;
}

std::string Refusal(const ListKind& kind, const std::vector<uint8_t>& bytes) {
  try {
    kind.Parse(bytes);
  } catch (const DataFileError& e) {
    return e.what();
  }
  return "accepted";
}

// A list of the most items there may be is written and read back whole; one item more is refused
// by the writer and by the reader.
TEST(ListFiles, HoldsTheMostItemsAndNoMore) {
  ImageListItem picture;
  picture.Png = Bytes("PNG");
  EXPECT_EQ(ParseImageList(SerializeImageList(std::vector(kMaxListItems, picture))).size(),
            kMaxListItems);
  EXPECT_EQ(ParseWaveList(SerializeWaveList(std::vector(kMaxListItems, WaveListItem{}))).size(),
            kMaxListItems);
  const std::string tooMany = "too many items (" + std::to_string(kMaxListItems + 1) + ")";
  try {
    SerializeWaveList(std::vector(kMaxListItems + 1, WaveListItem{}));
    ADD_FAILURE() << "written";
  } catch (const DataFileError& e) {
    EXPECT_EQ(e.what(), tooMany);
  }
  for (const ListKind& kind : ListKinds()) {
    SCOPED_TRACE(kind.Name);
    EXPECT_EQ(Refusal(kind, Repeated(kind, kMaxListItems + 1)), tooMany);
  }
}

// A list whose last item is cut before its payload, the count and the checksum made to fit: the
// reason names that item wherever the cut is, and nothing after the items is read as its header.
TEST(ListFiles, AnItemCutBeforeItsPayloadIsTruncated) {
  for (const ListKind& kind : ListKinds()) {
    const std::vector<uint8_t> two = Repeated(kind, 2);
    for (size_t kept = 0; kept < kind.ItemHeadBytes; ++kept) {
      SCOPED_TRACE(std::string(kind.Name) + ", " + std::to_string(kept) + " bytes of item 1");
      const size_t itemBytes = kind.OneItem.size() - 12;  // all but the header and checksum
      std::vector<uint8_t> cut(two.begin(),
                               two.begin() + static_cast<std::ptrdiff_t>(8 + itemBytes + kept));
      cut.resize(cut.size() + 4);
      SealList(cut);
      EXPECT_EQ(Refusal(kind, cut), "truncated item 1");
    }
  }
}

}  // namespace
}  // namespace cirrolux
