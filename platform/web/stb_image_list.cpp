/*
 * Decodes one image-list item's PNG with stb_image into RGB565 pixels after the header check, and
 * plugs that decoder into DecodeImageListWith for the whole list.
 */
#include "platform/web/stb_image_list.h"

#include <memory>

#include "platform/errors.h"
#include "platform/formats/rgb565.h"
#include "platform/web/stb_png.h"

namespace cirrolux {

Sprite DecodeImageItemWithStb(const ImageListItem& item, const ImageUse* use) {
  const PngSize size = CheckPngHeader(item.Png);
  int width = 0, height = 0;
  // FreePngRgb is the deleter, so stb's buffer is freed on every path, including the throw below.
  const std::unique_ptr<uint8_t, void (*)(uint8_t*)> rgb(
      DecodePngRgb(item.Png.data(), item.Png.size(), &width, &height), FreePngRgb);
  // A failed decode and a decoded size other than the header's size both count as a bad data file.
  if (!rgb || width != static_cast<int>(size.Width) || height != static_cast<int>(size.Height)) {
    throw DataFileError("cannot decode the picture");
  }
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  std::vector<uint16_t> pixels(count);
  const uint8_t* p = rgb.get();
  for (size_t i = 0; i < count; ++i, p += 3) {
    // Each RGB triple is packed as 0xRRGGBB before conversion: bytes 0x12, 0x34, 0x56 give
    // 0x123456.
    pixels[i] = ToRgb565((uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2]);
  }
  return MakeImageItem(item, std::move(pixels), width, height, use);
}

std::vector<Sprite> DecodeImageListWithStb(std::span<const uint8_t> bytes, const std::string& name,
                                           std::span<const ImageUse> uses) {
  return DecodeImageListWith(bytes, name, uses, DecodeImageItemWithStb, nullptr);
}

}  // namespace cirrolux
