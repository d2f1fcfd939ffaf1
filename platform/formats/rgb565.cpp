/*
 * Builds the 65536-entry colour lookup once, on the first call, and returns its storage, which
 * lives until the program ends.
 */
#include "platform/formats/rgb565.h"

#include <vector>

namespace cirrolux {

const uint32_t* XrgbOfRgb565() {
  static const std::vector<uint32_t> kTable = [] {
    std::vector<uint32_t> t(65536);
    for (uint32_t c = 0; c < t.size(); ++c) {
      const Rgb888 e = ExpandRgb565(static_cast<uint16_t>(c));
      t[c] = uint32_t{e.R} << 16 | uint32_t{e.G} << 8 | e.B;
    }
    return t;
  }();
  return kTable.data();
}

}  // namespace cirrolux
