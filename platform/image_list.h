#pragma once
// The image list "data.dxg" made into sprites, whatever decodes its PNG pictures: the checks of a
// picture's header before it is decoded, the checks of list_checks.h after, and the naming of the
// item and the file in every error. The SDL build decodes with SDL2_image, the browser build with
// stb_image; both go through this code, so both accept and refuse the same lists.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/catalogue.h"
#include "platform/formats/list_files.h"
#include "platform/sprite.h"

namespace cirrolux {

// Largest picture side accepted; checked from the PNG header before anything is decoded.
inline constexpr int kMaxPictureSide = 4096;

struct PngSize {
  uint32_t Width = 0;
  uint32_t Height = 0;
};

// The picture's size from its PNG header, checked before the decoder may allocate anything for
// it: the signature and header chunk, a size within kMaxPictureSide, and every chunk inside the
// bytes up to the end chunk. Raises DataFileError with the reason alone ("not a PNG picture",
// "picture too large (5000 x 20)", "picture is truncated", ...).
PngSize CheckPngHeader(std::span<const uint8_t> png);

// The item as a sprite, from its decoded picture in RGB565 (width x height, row by row), after the
// checks of list_checks.h against `use` (null: nothing beyond the checks every item passes).
Sprite MakeImageItem(const ImageListItem& item, std::vector<uint16_t> pixels, int width, int height,
                     const ImageUse* use);

// Decodes one item: CheckPngHeader, the platform's decoder, MakeImageItem.
using ImageItemDecoder = Sprite (*)(const ImageListItem& item, const ImageUse* use);
// Runs `work` on the calling thread and on up to `helpers` more beside it, and returns when all
// have returned. Null: the calling thread alone.
using SideBySide = std::function<void(size_t helpers, const std::function<void()>& work)>;

// Decodes every item of the file's bytes, after its checksum and the number of items: the list
// must hold an item for every entry of `uses`, and item i is checked against uses[i]. Every item
// is decoded, and the first that fails, by index, is the one named, as if they had been decoded
// in turn. Raises DataFileError naming the file: "<name>: damaged (its checksum does not match)",
// "<name>: holds 25 pictures; the game needs 26", "<name>: item 0: picture too large (5000 x 20)".
std::vector<Sprite> DecodeImageListWith(std::span<const uint8_t> bytes, const std::string& name,
                                        std::span<const ImageUse> uses, ImageItemDecoder decode,
                                        const SideBySide& sideBySide);

}  // namespace cirrolux
