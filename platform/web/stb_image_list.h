#pragma once
// The image list "data.dxg" decoded into sprites with stb_image's PNG decoder, for the browser
// build, through the same checks as the desktop's (platform/image_list.h).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/catalogue.h"
#include "platform/image_list.h"

namespace cirrolux {

// One item's picture, checked as DecodeImageItem of the desktop checks it.
Sprite DecodeImageItemWithStb(const ImageListItem& item, const ImageUse* use);

// Every item of the file's bytes, on the calling thread; errors as DecodeImageListWith names them.
std::vector<Sprite> DecodeImageListWithStb(std::span<const uint8_t> bytes, const std::string& name,
                                           std::span<const ImageUse> uses = kImageUses);

}  // namespace cirrolux
