#pragma once
// The image list "data.dxg" decoded into sprites. Needs no display: only SDL2_image's PNG decoder,
// so the same code serves the game, the tools and the tests.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/catalogue.h"
#include "platform/formats/list_files.h"
#include "platform/sdl/sprite.h"

namespace cirrolux {

// Largest picture side accepted; checked from the PNG header before anything is decoded.
inline constexpr int kMaxPictureSide = 4096;

// Decodes one item's picture and makes the checks of list_checks.h against `use`, what the game
// expects at its index (null: nothing beyond the checks every item passes). Raises DataFileError
// with the reason alone: "not a PNG picture", "picture too large (5000 x 20)", ... The pack tool
// checks the pictures it packs with this same function.
Sprite DecodeImageItem(const ImageListItem& item, const ImageUse* use);

// Decodes every item of the file's bytes, after its checksum and the number of items: the list
// must hold an item for every entry of `uses` (by default, every picture the game draws), and item
// i is checked against uses[i]; the items decode side by side on the machine's cores. Raises
// DataFileError naming the file: "<name>: damaged (its checksum does not match)", "<name>: holds 25
// pictures; the game needs 26", "<name>: item 0: picture too large (5000 x 20)", ...
std::vector<Sprite> DecodeImageList(std::span<const uint8_t> bytes, const std::string& name,
                                    std::span<const ImageUse> uses = kImageUses);

}  // namespace cirrolux
