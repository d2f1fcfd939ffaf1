/*
 * Builds the file name of an extracted item from its index, padded to two digits, followed by the
 * catalogue's use name for that slot if the catalogue has one, then the extension.
 */
#include "tools/pack/item_names.h"

#include <cstdio>
#include <span>

#include "platform/catalogue.h"

namespace cirrolux::pack {

namespace {

template <typename Use>
std::string FileName(size_t index, std::span<const Use> uses, const char* extension) {
  char number[16];
  // With "%02zu", index 5 gives "05" and index 123 gives "123", so lists of up to 100 items sort
  // by name in index order.
  std::snprintf(number, sizeof number, "%02zu", index);
  return std::string(number) + (index < uses.size() ? std::string("-") + uses[index].Name : "") +
         extension;
}

}  // namespace

std::string ImageFileName(size_t index) { return FileName<ImageUse>(index, kImageUses, ".png"); }
std::string WaveFileName(size_t index) { return FileName<WaveUse>(index, kWaveUses, ".wav"); }

}  // namespace cirrolux::pack
