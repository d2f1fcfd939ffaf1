// An image list is bounded in what it costs decoded: the pictures' sizes are read from their
// headers and added up before any picture is decoded, so a list of huge pictures is refused before
// its memory is taken.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/formats/list_checks.h"
#include "platform/formats/list_files.h"
#include "platform/sdl/image_list.h"

namespace cirrolux {
namespace {

void PutBig32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// The signature, the header chunk and the end chunk of a PNG picture of that size, with no
// picture data: it passes every check made before decoding and fails the decoding itself.
std::vector<uint8_t> HeaderOnlyPng(uint32_t width, uint32_t height) {
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PutBig32(png, 13);
  png.insert(png.end(), {'I', 'H', 'D', 'R'});
  PutBig32(png, width);
  PutBig32(png, height);
  png.insert(png.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
  PutBig32(png, 0);                        // the chunk's checksum, not read before decoding
  PutBig32(png, 0);
  png.insert(png.end(), {'I', 'E', 'N', 'D'});
  PutBig32(png, 0);
  return png;
}

std::string RefusalOf(const std::vector<std::pair<uint32_t, uint32_t>>& sizes) {
  std::vector<ImageListItem> items;
  for (const auto& [width, height] : sizes) {
    ImageListItem item;
    item.Transparent = false;
    item.Png = HeaderOnlyPng(width, height);
    items.push_back(item);
  }
  try {
    DecodeImageList(SerializeImageList(items), "big.dxg", {});
  } catch (const DataFileError& error) {
    return error.what();
  }
  return "(decoded)";
}

TEST(ImageListBounds, PicturesOverTheListsPixelsAreRefusedBeforeAnyIsDecoded) {
  const struct {
    std::vector<std::pair<uint32_t, uint32_t>> Sizes;
    std::string Refusal;
  } cases[] = {
      // At the bound: the list is decoded, and the first picture fails its decoding.
      {{{4096, 4096}}, "big.dxg: item 0: cannot decode the picture"},
      {{{4096, 2048}, {2048, 4096}}, "big.dxg: item 0: cannot decode the picture"},
      // One pixel over, or 1024 pictures of the largest size: refused from the headers.
      {{{4096, 4096}, {1, 1}},
       "big.dxg: pictures of 16777217 pixels in all; a list holds at most 16777216"},
      {std::vector<std::pair<uint32_t, uint32_t>>(1024, {4096, 4096}),
       "big.dxg: pictures of 17179869184 pixels in all; a list holds at most 16777216"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RefusalOf(c.Sizes), c.Refusal) << c.Sizes.size() << " pictures";
  }
}

}  // namespace
}  // namespace cirrolux
