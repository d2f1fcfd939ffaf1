/*
 * Keeps the last differing picture; after Forget, the empty copy differs from any non-empty
 * picture.
 */
#include "platform/web/changed_picture.h"

#include <algorithm>

namespace cirrolux {

bool ChangedPicture::Take(std::span<const uint16_t> pixels) {
  if (std::equal(pixels.begin(), pixels.end(), shown_.begin(), shown_.end())) return false;
  shown_.assign(pixels.begin(), pixels.end());
  return true;
}

}  // namespace cirrolux
