// Whatever bytes data.dxg holds, the loader returns its pictures or raises DataFileError. Each
// input is loaded as it is, and again with its checksum made to fit: a mutation almost never keeps
// the checksum right, and without the second load the fuzzer would stop at the checksum every time.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/errors.h"
#include "platform/formats/list_files.h"
#include "platform/sdl/image_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> sealed(data, data + size);
  cirrolux::SealList(sealed);
  for (std::span<const uint8_t> bytes : {std::span(data, size), std::span<const uint8_t>(sealed)}) {
    try {
      const auto sprites = cirrolux::DecodeImageList(bytes, "data.dxg");
      (void)sprites;
    } catch (const cirrolux::DataFileError&) {
    }
  }
  return 0;
}
