#pragma once
// The image list "data.dxg" decoded into sprites with SDL2_image's PNG decoder. Needs no display,
// so the same code serves the game, the tools and the tests.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/catalogue.h"
#include "platform/formats/list_files.h"
#include "platform/image_list.h"
#include "platform/sprite.h"

namespace cirrolux {

// Decodes one item's picture and makes the checks of list_checks.h against `use`, what the game
// expects at its index (null: nothing beyond the checks every item passes). Raises DataFileError
// with the reason alone: "not a PNG picture", "picture too large (5000 x 20)", ... The pack tool
// checks the pictures it packs with this same function.
Sprite DecodeImageItem(const ImageListItem& item, const ImageUse* use);

// DecodeImageListWith this decoder, the pictures decoding side by side on the machine's cores.
std::vector<Sprite> DecodeImageList(std::span<const uint8_t> bytes, const std::string& name,
                                    std::span<const ImageUse> uses = kImageUses);

}  // namespace cirrolux
